// The decoder's conversion of a frame for display (640 x 480 by default; MIRVA_BENCH_CLIP=file
// gives another clip). Only the conversion is timed: each iteration first decodes the next
// frame, outside the timing, and the time taken is the thread's processor time, so that other
// work on the machine does not count. Counter new_images: how many conversions wrote into a new image
// (0 when the image is reused from frame to frame).

#include "platform/video/ClipDecoder.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <time.h>

namespace {

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

QString clipPath()
{
    const QByteArray v = qgetenv("MIRVA_BENCH_CLIP");
    return v.isEmpty() ? QStringLiteral(MIRVA_BENCH_CLIP) : QString::fromLocal8Bit(v);
}

void BM_ConvertFrame(benchmark::State &state)
{
    ClipDecoder clip;
    clip.open(clipPath());
    const uchar *buffer = clip.image().constBits();
    int newImages = 0;
    for (auto _ : state) {
        if (!clip.step())
            clip.rewind();
        const double start = threadSeconds();
        const QImage &image = clip.image();
        const double end = threadSeconds();
        benchmark::DoNotOptimize(image.constBits());
        if (image.constBits() != buffer)
            ++newImages;
        buffer = image.constBits();
        state.SetIterationTime(end - start);
    }
    state.counters["new_images"] = newImages;
    state.counters["width"] = clip.frameSize().width();
    state.counters["height"] = clip.frameSize().height();
}
BENCHMARK(BM_ConvertFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
