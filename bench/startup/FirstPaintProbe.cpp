// Preloaded into a Qt program (LD_PRELOAD), ends it as soon as its first window has been
// painted, after printing what the process holds at that moment: resident size, its peak,
// and the number of shared objects loaded. The time from starting the program to its end is
// then the time to its first window.

#include "bench/common/ProcessStatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <link.h>

#include <cstdio>
#include <cstdlib>

namespace {

int sharedObjects()
{
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info *, size_t, void *data) { return ++*static_cast<int *>(data), 0; }, &count);
    return count;
}

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            m_seen = true;
            // After this event loop turn the whole window has been painted.
            QTimer::singleShot(0, [] {
                std::fprintf(stderr, "first-window rss_MB=%.1f peak_MB=%.1f shared_objects=%d\n", statusMB("VmRSS"),
                             statusMB("VmHWM"), sharedObjects());
                std::fflush(stderr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
