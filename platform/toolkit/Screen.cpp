/*
 * Reports the display size in twips, from a test size if one is set or else the primary screen,
 * and shows the hourglass through Qt's override cursor.
 */
#include "platform/toolkit/Screen.h"

#include "platform/base/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

QSize g_testSize;
int g_pointer = Screen::vbDefault;

QSize screenPixels()
{
    if (!g_testSize.isEmpty())
        return g_testSize;
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}

} // namespace

namespace Screen {

double Width() { return Twips::fromPixels(screenPixels().width()); }
double Height() { return Twips::fromPixels(screenPixels().height()); }

int MousePointer() { return g_pointer; }

void setMousePointer(int pointer)
{
    // Qt stacks override cursors, so a repeated hourglass must not push a second one: leaving the
    // hourglass pops only one.
    if (pointer == g_pointer)
        return;
    if (g_pointer == vbHourglass)
        QApplication::restoreOverrideCursor();
    g_pointer = pointer;
    if (pointer == vbHourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void setSizeForTests(QSize pixels) { g_testSize = pixels; }

} // namespace Screen
