// Load times of big chapters: the parse alone, the load until the first screen is
// drawn, and the whole layout. Files: the arguments after the benchmark flags, or the big chapter.
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// A file that can't be opened ends the run through qFatal, so a wrong path is never timed as an
// empty document.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void parse(benchmark::State &state, const QByteArray &rtf)
{
    for (auto _ : state) {
        RtfDocument doc = RtfReader::read(rtf);
        benchmark::DoNotOptimize(doc.document.get());
    }
    // Iterations times file size is the total read, from which the library reports a rate beside
    // the time: 10 rounds of a 2 MB file count as 20 MB.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void firstScreen(benchmark::State &state, const QByteArray &rtf)
{
    HyperView view;
    view.resize(1000, 700);
    view.show();
    for (auto _ : state) {
        view.loadRtf(rtf);
        QImage shot = view.viewport()->grab().toImage();   // paints, so lays out, what shows
        benchmark::DoNotOptimize(shot.bits());
    }
}

void fullLayout(benchmark::State &state, const QByteArray &rtf)
{
    HyperView view;
    view.resize(1000, 700);
    view.show();
    for (auto _ : state) {
        view.loadRtf(rtf);
        // The height of the whole document is known only once its last block is laid out, whereas
        // firstScreen needs just the visible part.
        benchmark::DoNotOptimize(view.DocHeight());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen from outside wins. This has to come before QApplication is built, which
    // loads the platform plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Initialize takes the benchmark flags it knows out of argv, so the loop below can read what
    // is left as file names.
    benchmark::Initialize(&argc, argv);

    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QString::fromLocal8Bit(argv[i]);
    if (files.isEmpty())
        files << QStringLiteral(MIRVA_SHARED_DIR "/corpus/big/big_chapter.rtf");

    static std::vector<QByteArray> contents;
    // Room for every file up front keeps the vector from moving its arrays while the loop takes
    // references to them.
    contents.reserve(files.size());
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
