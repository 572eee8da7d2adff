// The picture control on a large picture (8000 x 6000 by default; MIRVA_BENCH_PICTURE=file
// gives another): painting the zoom window's view at the smallest, the design and the largest
// zoom, and the memory that each zoom adds to the decoded picture. Each timed paint is the
// first after a change of zoom, as the user sees it: before it the view is painted at another
// zoom, untimed, so that nothing made for the zoom measured is left over. Counters: rss_MB is
// the resident size after painting, peak_rss_MB the process's peak, growth_MB how far the
// first paint at the zoom takes the peak above the resident size before it, measured in a run
// of its own (the program started again with --growth BAR): the picture loaded and painted at
// the design zoom, as the window opens, then the peak reset and the zoom painted once.

#include "platform/picture/PictureControl.h"

#include "bench/common/ProcessStatus.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <QProcess>

#include <benchmark/benchmark.h>

#include <map>

namespace {

QString picturePath()
{
    const QByteArray v = qgetenv("MIRVA_BENCH_PICTURE");
    return v.isEmpty() ? QStringLiteral(MIRVA_BENCH_PICTURE) : QString::fromLocal8Bit(v);
}

PictureControl &control()
{
    static PictureControl *c = [] {
        auto *made = new PictureControl(nullptr, QStringLiteral("Picture1"));
        made->setPlace(0, 1215, 11535, 6135);   // the zoom window's view
        made->show();
        made->setPictureFile(picturePath());
        return made;
    }();
    return *c;
}

// Forgets the process's peak resident size, so that the next reading is the peak from now on.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The growth of the first paint at a bar value, in a process of its own; -1 when that failed.
double growthInOwnRun(int bar)
{
    static std::map<int, double> measured;
    if (const auto known = measured.find(bar); known != measured.end())
        return known->second;
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--growth"), QString::number(bar)});
    const bool finished = run.waitForFinished(-1) && run.exitCode() == 0;
    bool parsed = false;
    const double growth = run.readAllStandardOutput().trimmed().toDouble(&parsed);
    return measured[bar] = finished && parsed ? growth : -1;
}

// Bar values of the zoom window: 1 (factor 0.1), 10 (1), 100 (10).
void BM_FirstPaintAfterZoom(benchmark::State &state)
{
    PictureControl &c = control();
    if (!c.hasPicture()) {
        state.SkipWithError("the picture could not be read");
        return;
    }
    const float zoom = float(state.range(0)) / 10;
    const float other = zoom == 1 ? 2 : 1;
    QImage view(c.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        c.setZoomFactor(other);
        c.viewport()->render(&view);
        state.ResumeTiming();
        c.setZoomFactor(zoom);
        c.viewport()->render(&view);
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["rss_MB"] = statusMB("VmRSS");
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
    state.counters["growth_MB"] = growthInOwnRun(int(state.range(0)));
    state.counters["picture_MB"] = double(c.PictureWidth()) * c.PictureHeight() * 4 / (1024 * 1024);
}
BENCHMARK(BM_FirstPaintAfterZoom)->Arg(100)->Arg(10)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Scrolling across the picture at the largest zoom: each step paints a new part.
void BM_ScrollAtLargestZoom(benchmark::State &state)
{
    PictureControl &c = control();
    c.setZoomFactor(10);
    QImage view(c.viewport()->size(), QImage::Format_RGB32);
    int x = 0;
    for (auto _ : state) {
        x = (x + 997) % 79000;
        c.setScrollX(x);
        c.viewport()->render(&view);
        benchmark::DoNotOptimize(view.constBits());
    }
    state.counters["peak_rss_MB"] = statusMB("VmHWM");
}
BENCHMARK(BM_ScrollAtLargestZoom)->Unit(benchmark::kMillisecond);

} // namespace

// --growth BAR: prints the growth of the peak that the first paint at that bar value causes.
int printGrowth(int bar)
{
    PictureControl &c = control();
    if (!c.hasPicture())
        return 1;
    QImage view(c.viewport()->size(), QImage::Format_RGB32);
    c.viewport()->render(&view);
    const double before = statusMB("VmRSS");
    resetPeak();
    c.setZoomFactor(float(bar) / 10);
    c.viewport()->render(&view);
    std::printf("%.1f\n", statusMB("VmHWM") - before);
    return 0;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--growth") == 0)
        return printGrowth(atoi(argv[2]));
    const double before = statusMB("VmHWM");
    control();
    std::printf("picture loaded: peak %.0f MB (was %.0f MB before loading)\n", statusMB("VmHWM"), before);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
