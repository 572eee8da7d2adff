#include "platform/toolkit/Program.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
bool g_observing = false;
bool g_ended = false;
} // namespace

void EndProgram()
{
    if (!g_observing) {
        // Everything the program writes (the settings file) is written whole at the time of
        // the write, so nothing is pending: leave without running any further handler.
        std::fflush(nullptr);
        ::_exit(0);
    }
    g_ended = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    throw ProgramEnded{};
}

namespace ProgramEnd {

void setObserving(bool observing) { g_observing = observing; }
bool ended() { return g_ended; }
void reset() { g_ended = false; }

} // namespace ProgramEnd
