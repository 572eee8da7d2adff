// How long each window of the reader takes from the call that opens it to its first paint,
// on the sample edition, under offscreen unless QT_QPA_PLATFORM names another platform. Each
// window is opened $runs times (the first opening of the video window, which loads the video
// libraries, is given on its own); the window is closed from the event loop turn after its
// first paint. The zoom window shows a 1400 x 1000 JPEG written for the run in place of the
// sample's own picture.
// Usage: window_bench [runs]; prints one line per window: the median and worst milliseconds,
// and the median processor time of the program's thread over the same span, which other work
// on the machine does not lengthen.

#include "indexes/IndexAnim.h"
#include "indexes/IndexImages.h"
#include "indexes/IndexTables.h"
#include "indexes/IndexVideo.h"
#include "media/frmImgZoom.h"
#include "media/frmVideo.h"
#include "platform/toolkit/Form.h"
#include "reader/foreword.h"
#include "reader/frmBiblio.h"
#include "reader/frmJump.h"
#include "support/AppSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Ends the window being opened once it has been painted, and notes when that was.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted >= 0 || !watched->isWidgetType())
            return false;
        auto *form = qobject_cast<Form *>(static_cast<QWidget *>(watched)->window());
        if (!form || !form->isVisible())
            return false;
        painted = 0;
        QTimer::singleShot(0, form, [this, form] {
            painted = clock.nsecsElapsed() / 1e6;
            processor = threadMs() - processorStart;
            form->Unload();
        });
        return false;
    }

    void start()
    {
        painted = processor = -1;
        clock.start();
        processorStart = threadMs();
    }

    QElapsedTimer clock;
    double processorStart = 0;
    double painted = -1;     // milliseconds from start() to the first paint, -1 before it
    double processor = -1;   // the thread's processor time over the same span
};

// A picture of the size the zoom window was measured with, with detail a JPEG has to carry.
void writeZoomPicture(const QString &path)
{
    QImage image(1400, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1400, 1000);
    gradient.setColorAt(0, QColor(200, 160, 120));
    gradient.setColorAt(1, QColor(40, 60, 120));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.drawEllipse(QPoint((i * 137) % 1400, (i * 89) % 1000), 10 + i % 40, 10 + i % 30);
    painter.end();
    image.save(path, "JPG", 90);
}

// The sample edition behind a private drive S:, its pictures folder a copy.
bool prepareContent(QTemporaryDir &root, QTemporaryDir &config)
{
    const QString sample = QStringLiteral(MIRVA_SAMPLE_EDITION);
    for (const char *folder : {"DOC", "AVI", "BBL", "MDB"})
        QFile::link(sample + "/" + folder, root.filePath(folder));
    QDir().mkpath(root.filePath("IMG"));
    for (const QString &name : QDir(sample + "/IMG").entryList(QDir::Files))
        QFile::copy(sample + "/IMG/" + name, root.filePath("IMG/" + name));
    QFile::remove(root.filePath("IMG/I0002.JPG"));
    writeZoomPicture(root.filePath("IMG/I0002.JPG"));

    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QDir().mkpath(config.filePath("mirva"));
    QFile drives(config.filePath("mirva/drives.ini"));
    if (!drives.open(QIODevice::WriteOnly))
        return false;
    drives.write("[Drives]\nS=" + root.path().toLocal8Bit() + "\n");
    PathTesti = QStringLiteral("S:\\DOC\\");
    PathImg = QStringLiteral("S:\\IMG\\");
    PathVideo = QStringLiteral("S:\\AVI\\");
    PathBiblio = QStringLiteral("S:\\BBL\\");
    PathMdb = root.filePath("MDB") + "/";
    setEnglishLanguage();
    return true;
}

struct Measure
{
    const char *name;
    std::function<void()> open;
};

// Wall and processor milliseconds of each opening.
using Times = std::vector<std::pair<double, double>>;

void report(const char *name, const Times &times)
{
    std::vector<double> wall, processor;
    for (const auto &[w, p] : times) {
        if (w < 0) {
            std::printf("%-26s not shown\n", name);
            return;
        }
        wall.push_back(w);
        processor.push_back(p);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    std::printf("%-26s median %7.1f ms   worst %7.1f ms   processor %7.1f ms\n", name, wall[wall.size() / 2],
                wall.back(), processor[processor.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QTemporaryDir root;
    QTemporaryDir config;
    if (!prepareContent(root, config)) {
        std::fprintf(stderr, "cannot prepare the content\n");
        return 1;
    }
    // In the program these windows open over windows already painted: a window with text,
    // painted first, stands in for those, so that the fonts and the painting set-up that any
    // first window pays are not counted against the first window measured.
    QLabel earlier(QStringLiteral("MIRVA"));
    earlier.show();
    earlier.grab();
    earlier.hide();

    FirstPaint probe;
    app.installEventFilter(&probe);
    const auto time = [&](const std::function<void()> &open) {
        probe.start();
        Form::guard(open);
        app.processEvents();
        return std::pair(probe.painted, probe.processor);
    };

    report("video window (first clip)", {time([] { frmVideo::instance().ApriForm(QStringLiteral("F0026.AVI")); })});
    const Measure windows[] = {
        {"pop-up document", [] { frmJump::instance().Apri(QStringLiteral("L1131.RTF")); }},
        {"foreword", [] { foreword::instance().Apri(); }},
        {"bibliography viewer", [] { frmBiblio::instance().ApriForm(PathBiblio + "B0001.RTF", 1); }},
        {"zoom window 1400x1000", [] { frmImgZoom::instance().ApriForm(PathImg + "I0002.JPG"); }},
        {"video window", [] { frmVideo::instance().ApriForm(QStringLiteral("F0026.AVI")); }},
        {"index of figures", [] { IndexImages::instance().ShowModal(); }},
        {"index of video clips", [] { IndexVideo::instance().ShowModal(); }},
        {"index of animations", [] { IndexAnim::instance().ShowModal(); }},
        {"index of tables", [] { IndexTables::instance().ShowModal(); }},
    };
    for (const Measure &m : windows) {
        Times times;
        for (int i = 0; i < runs; ++i)
            times.push_back(time(m.open));
        report(m.name, times);
    }
    return 0;
}
