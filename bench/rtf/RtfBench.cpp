// Load times of big chapters: the parse alone, the load until the first screen is
// drawn, and the whole layout. Files: the arguments after the benchmark flags, or the big chapter.
// Generated documents instead of a file: @tables (2,000 small tables), @pictures (200 pictures),
// @long-line (50 MB without a blank), @braces (50 MB of opening braces). peak_rss_MB is the
// process's peak: run one document at a time (--benchmark_filter) to read it for that one.
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/RtfReader.h"

#include "bench/common/ProcessStatus.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// The plain "Table N" paragraph, set outside \intbl by its \pard, stands between two tables so
// that their rows do not run together into one. Every table has two rows of three cells, with
// right edges at 2000, 4000 and 6000 twips.
QByteArray smallTables()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int t = 0; t < 2000; ++t) {
        rtf += "\\pard Table " + QByteArray::number(t) + "\\par";
        for (int r = 0; r < 2; ++r)
            rtf += "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl one\\cell two\\cell three\\cell\\row";
    }
    return rtf + "\\pard end\\par}";
}

QByteArray pictures()
{
    // Blue takes the low eight bits of x * y (x = 20, y = 30 gives 600, so 88), which keeps the
    // picture from being flat. The PNG is encoded once and its hex text repeated 200 times. The
    // goal size works out at 15 twips a pixel: 256 * 15 = 3840 and 192 * 15 = 2880.
    QImage image(256, 192, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 200; ++i)
        rtf += "Picture " + QByteArray::number(i) + ": {\\pict\\pngblip\\picw256\\pich192\\picwgoal3840\\pichgoal2880 "
            + png.toHex() + "}\\par ";
    return rtf + "}";
}

QByteArray generated(const QString &name)
{
    if (name == u"@tables")
        return smallTables();
    if (name == u"@pictures")
        return pictures();
    // This document and the next have no \rtf1 header: the reader gets nothing but the repeated
    // byte.
    if (name == u"@long-line")
        return QByteArray(50'000'000, 'a');
    if (name == u"@braces")
        return QByteArray(50'000'000, '{');
    qFatal("no generated document %s", qPrintable(name));
}

QByteArray readFile(const QString &path)
{
    // The @ decides before the disk is looked at. An unknown @ name or an unreadable file ends the
    // program through qFatal, so callers have no error value to check.
    if (path.startsWith(u'@'))
        return generated(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void parse(benchmark::State &state, const QByteArray &rtf)
{
    // The document is destroyed at the end of each pass, so the timing covers freeing it as well
    // as reading it.
    for (auto _ : state) {
        ReadDocument doc = RtfReader::read(rtf);
        benchmark::DoNotOptimize(doc.document.get());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void firstScreen(benchmark::State &state, const QByteArray &rtf)
{
    // One view serves all passes, so every load after the first meets a view that already holds a
    // document.
    HyperView view;
    view.resize(1000, 700);
    view.show();
    for (auto _ : state) {
        view.loadRtf(rtf);
        QImage shot = view.viewport()->grab().toImage();   // paints, so lays out, what shows
        benchmark::DoNotOptimize(shot.bits());
    }
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
}

void fullLayout(benchmark::State &state, const QByteArray &rtf)
{
    HyperView view;
    view.resize(1000, 700);
    view.show();
    for (auto _ : state) {
        view.loadRtf(rtf);
        benchmark::DoNotOptimize(view.DocHeight());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Initialize takes the flags it knows out of argv and lowers argc, so the loop below finds the
    // file names in what is left.
    benchmark::Initialize(&argc, argv);

    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QString::fromLocal8Bit(argv[i]);
    if (files.isEmpty())
        files << QStringLiteral(MIRVA_SHARED_DIR "/corpus/big/big_chapter.rtf");

    static std::vector<QByteArray> contents;
    contents.reserve(files.size());
    // Reading is done here, before the first benchmark runs, and stays outside the timings. The
    // bytes of all the files remain in memory, so they count in every peak_rss_MB.
    for (const QString &file : files) {
        contents.push_back(readFile(file));
        const QByteArray &rtf = contents.back();
        const std::string name = QFileInfo(file).fileName().toStdString();
        benchmark::RegisterBenchmark(("parse/" + name).c_str(), parse, rtf)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("first_screen/" + name).c_str(), firstScreen, rtf)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("full_layout/" + name).c_str(), fullLayout, rtf)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
