/*
 * Runs the real start against the clock: the backdrop must fill the screen alone, and the title
 * screen must follow as a modal window no sooner than three seconds later. One timer looks at 1.5
 * seconds, a second one polls for the modal window and clicks its Exit, and an event loop keeps
 * both going for five seconds.
 */
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "startup/frmSfondo.h"
#include "tests/harness/TempConfig.h"

#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The real start: the backdrop alone, then after its timer the title screen, modal, over it.
TEST(StartUp, BackdropThenTitleScreenAfterTheTimer)
{
    TempConfig config;
    // While observed, the end of the program is only recorded, so the checks after the loop still
    // run. It must be reset and switched off again at the end.
    ProgramEnd::setObserving(true);
    QElapsedTimer clock;
    clock.start();
    frmSfondo &backdrop = frmSfondo::instance();
    backdrop.show();

    // Starts as a non-null value that is never followed, so the nullptr check fails if the timer
    // did not run.
    QWidget *modalEarly = reinterpret_cast<QWidget *>(1);
    QString modalLate;
    qint64 titleShownAt = -1;
    bool backdropAlone = false;
    QTimer::singleShot(1500, [&] {
        modalEarly = QApplication::activeModalWidget();
        backdropAlone = backdrop.isVisible() && backdrop.geometry() == QApplication::primaryScreen()->geometry();
    });
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Only the first modal window counts; later polls must not overwrite its time or click
        // again.
        if (titleShownAt < 0 && modal) {
            titleShownAt = clock.elapsed();
            modalLate = modal->objectName();
            modal->findChild<Label *>("CmdT_2")->click();   // Exit
        }
    });
    poll.start();
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(backdropAlone);
    EXPECT_EQ(modalEarly, nullptr);
    EXPECT_EQ(modalLate, "Main");
    EXPECT_GE(titleShownAt, 3000);
    EXPECT_TRUE(ProgramEnd::ended());
    ProgramEnd::reset();
    ProgramEnd::setObserving(false);
}

} // namespace
