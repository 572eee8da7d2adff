/*
 * Covers the screen with the backdrop and, from a timer started in the constructor, opens the
 * title screen modally.
 */
#include "startup/frmSfondo.h"

#include "platform/toolkit/Program.h"
#include "platform/toolkit/Screen.h"
#include "startup/Main.h"

#include <QTimer>

frmSfondo::frmSfondo()
{
    setObjectName(QStringLiteral("frmSfondo"));
    setDesignSize(Screen::Width(), Screen::Height(), Frame::None);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setBackColor(QColor(0x40, 0x40, 0x40));
    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerInterval);
    Timer1->setTimerType(Qt::PreciseTimer);
    wireEvents();
    Timer1->start();
}

void frmSfondo::wireEvents()
{
    on(Timer1, &QTimer::timeout, [this] { Timer1_Timer(); });
}

void frmSfondo::Form_Load() { Move(0, 0, Screen::Width(), Screen::Height()); }

// The backdrop stays behind every window for the whole run: closing it ends the program.
void frmSfondo::Form_CloseRequest() { EndProgram(); }

// A QTimer repeats, so it is stopped before the modal show; otherwise it could fire again after
// another 3000 ms while the title screen is open.
void frmSfondo::Timer1_Timer()
{
    Timer1->stop();
    Main::instance().ShowModal();
}
