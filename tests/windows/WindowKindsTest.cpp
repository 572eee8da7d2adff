/*
 * Opens the program's windows one after another and checks how they answer the user at the window
 * level. The first test sends a close request and sorts the result into one of four outcomes, and
 * also checks whether the window can be resized. The second gives a control the focus, sends it a
 * key and looks at the effect. Both work from a table of rows, and both clear the program-end mark
 * and unload the window after a row, so that the next starts afresh. The fixture supplies the
 * drive, the paths and the screen size that the windows load with.
 */
#include "guide/frmGuida.h"
#include "indexes/IndexAnim.h"
#include "indexes/IndexBbl.h"
#include "indexes/IndexImages.h"
#include "indexes/IndexTables.h"
#include "indexes/IndexVideo.h"
#include "media/FrmPrinting.h"
#include "media/frmImgZoom.h"
#include "media/frmVideo.h"
#include "media/frmZoomStampa.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "platform/toolkit/Screen.h"
#include "quizmenu/TestBase.h"
#include "reader/Velsino.h"
#include "reader/Viewer.h"
#include "reader/foreword.h"
#include "reader/frmBiblio.h"
#include "reader/frmJump.h"
#include "startup/Copertina.h"
#include "startup/Indice.h"
#include "startup/Main.h"
#include "startup/frmAutori.h"
#include "startup/frmSfondo.h"
#include "support/AppSupport.h"
#include "support/frmCD.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// What a close request from the window system (close box, Alt+F4) does to a window.
enum class OnClose { EndsProgram, Unloads, LeavesByExit, Ignored };

// Gives the outcome in words, so a failed comparison prints sentences that can be read instead of
// enum numbers.
const char *describe(OnClose c)
{
    switch (c) {
    case OnClose::EndsProgram:
        return "ends the program";
    case OnClose::Unloads:
        return "unloads the window";
    case OnClose::LeavesByExit:
        return "leaves as by the exit button";
    case OnClose::Ignored:
        return "is ignored";
    }
    return "";
}

// The sample edition as content, so that every window loads as it does for a user.
class WindowKinds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed size keeps the window measurements independent of the display the test runs on.
        Screen::setSizeForTests(QSize(1280, 1024));
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write(QStringLiteral("[Drives]\nS=%1\n").arg(SAMPLE_EDITION_DIR).toUtf8());
        drives.close();
        QFile ini(m_config.mirvaDir() + "/QOR10.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[OPZIONI]\r\nPATHTESTI=S:\\DOC\\\r\nPATHMDB=S:\\MDB\\\r\nPATHIMG=S:\\IMG\\\r\n"
                  "PATHVIDEO=S:\\AVI\\\r\nPATHBIBLIO=S:\\BBL\\\r\n");
        ini.close();
        setEnglishLanguage();
        // Reads the options, so it must come after the settings file has been written and closed;
        // the paths in that file lead to drive S:, mapped just above.
        LeggiOpzioni();
    }
    void TearDown() override { Screen::setSizeForTests({}); }

    static void sendKey(QWidget *widget, Qt::Key key)
    {
        // Return and keypad Enter both carry a carriage return as their text, as real key events
        // do.
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
        // The release is needed as well as the press, because a Qt button clicked with Space acts
        // when the key comes up. Both events are delivered directly, so their effect is there when
        // this returns.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }

    TempConfig m_config;
    UiHooks m_hooks;
};

struct Kind
{
    const char *name;
    // Lambdas stored here state the return type Form &. Without it the type would be deduced as a
    // plain value, and a window cannot be copied.
    std::function<Form &()> open;
    OnClose onClose;
    bool fixed;   // the user cannot change its size
};

// The print-scale dialog's exit hides it with the answer that prints nothing.
bool leftByExit(Form &form)
{
    // The cast is unchecked, so the caller must make sure first that the form is the print-scale
    // dialog; it does so by object name.
    auto &dialog = static_cast<frmZoomStampa &>(form);
    return dialog.ScalaXText() == QString::number(frmZoomStampa::kExitAnswer);
}

TEST_F(WindowKinds, CloseRequestAndFixedSizeOfEveryWindow)
{
    // Both reader rows use the same class and differ in ChildMode alone. The flag is set after the
    // instance has been fetched, so what the rows compare is its value at the time of the close
    // request.
    const auto viewer = [](bool child) {
        return [child]() -> Form & {
            Viewer &reader = Viewer::instance();
            ChildMode = child;
            return reader;
        };
    };
    const Kind kinds[] = {
        {"backdrop", [] () -> Form & { return frmSfondo::instance(); }, OnClose::EndsProgram, true},
        {"title screen", [] () -> Form & { return Main::instance(); }, OnClose::EndsProgram, false},
        {"cover", [] () -> Form & { return Copertina::instance(); }, OnClose::EndsProgram, true},
        {"index screen", [] () -> Form & { return Indice::instance(); }, OnClose::EndsProgram, false},
        {"main reader", viewer(false), OnClose::EndsProgram, true},
        {"child reader", viewer(true), OnClose::Unloads, true},
        {"drive dialog", [] () -> Form & { return frmCD::instance(); }, OnClose::Unloads, true},
        {"credits", [] () -> Form & { return frmAutori::instance(); }, OnClose::Unloads, true},
        {"usage guide", [] () -> Form & { return frmGuida::instance(); }, OnClose::Unloads, true},
        {"test menu", [] () -> Form & { return TestBase::instance(); }, OnClose::Unloads, true},
        {"print-scale dialog", [] () -> Form & { return frmZoomStampa::instance(); }, OnClose::LeavesByExit, true},
        {"printing notice", [] () -> Form & { return FrmPrinting::instance(); }, OnClose::Ignored, true},
        {"video", [] () -> Form & { return frmVideo::instance(); }, OnClose::Unloads, true},
        {"picture zoom", [] () -> Form & { return frmImgZoom::instance(); }, OnClose::Unloads, true},
        {"bibliography viewer", [] () -> Form & { return frmBiblio::instance(); }, OnClose::Unloads, true},
        {"pop-up", [] () -> Form & { return frmJump::instance(); }, OnClose::Unloads, true},
        {"foreword", [] () -> Form & { return foreword::instance(); }, OnClose::Unloads, true},
        {"dedication", [] () -> Form & { return Velsino::instance(); }, OnClose::Unloads, true},
        {"tables index", [] () -> Form & { return IndexTables::instance(); }, OnClose::Unloads, true},
        {"video index", [] () -> Form & { return IndexVideo::instance(); }, OnClose::Unloads, true},
        {"animation index", [] () -> Form & { return IndexAnim::instance(); }, OnClose::Unloads, true},
        {"figure index", [] () -> Form & { return IndexImages::instance(); }, OnClose::Unloads, true},
        {"bibliography search", [] () -> Form & { return IndexBbl::instance(); }, OnClose::Unloads, true},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        ProgramEnd::reset();
        // A guarded pointer turns null if the window is deleted, whereas a plain one would be left
        // dangling.
        QPointer<Form> form = &kind.open();
        ASSERT_FALSE(form->isUnloaded());
        // Confirms that the reset cleared the mark left by an earlier row; otherwise this window
        // would seem to have ended the program.
        ASSERT_FALSE(m_hooks.programEnded());
        if (kind.fixed) {
            // A window cannot be resized when its smallest and largest sizes both equal its
            // present size.
            EXPECT_EQ(form->minimumSize(), form->size());
            EXPECT_EQ(form->maximumSize(), form->size());
        } else {
            EXPECT_LT(form->minimumSize().width(), form->width());
            EXPECT_GT(form->maximumSize().width(), form->width());
        }

        QCloseEvent close;
        QApplication::sendEvent(form, &close);
        // The order of the tests matters. The end of the program comes first, so such a window
        // counts as ending it whether or not it was unloaded too. The object name is tested before
        // leftByExit, whose cast is valid for that dialog alone. What matches nothing counts as
        // ignored.
        const OnClose got = m_hooks.programEnded()                      ? OnClose::EndsProgram
                            : form->isUnloaded()                        ? OnClose::Unloads
                            : form->objectName() == "frmZoomStampa" && leftByExit(*form) ? OnClose::LeavesByExit
                                                                        : OnClose::Ignored;
        EXPECT_STREQ(describe(got), describe(kind.onClose));

        ProgramEnd::reset();
        // Windows that ignored the request or merely hid are still loaded, so they are unloaded
        // here.
        form->Unload();
        // No event loop runs between the rows, so deletions that were put off are carried out here
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enter presses the focused button as Space does; in a text box it keeps the box's own meaning,
// which for the print-scale dialog's box is none (the dialog has no default button).
TEST_F(WindowKinds, EnterPressesTheFocusedButtonAndNothingElse)
{
    struct Case
    {
        const char *what;
        Qt::Key key;
        std::function<Form &()> open;
        const char *focus;
        std::function<bool(Form &)> done;   // what the key did
    };
    // The window has to be visible first: the row for the scale dialog's exit expects it to be
    // hidden afterwards, which would also hold for one never shown.
    const auto shown = [](Form &form) -> Form & {
        form.show();
        return form;
    };
    // Reads the scale text, which tells the last two rows apart: the exit button changes it to
    // "100" and hides the dialog, while Enter in the box leaves "4" and the dialog open.
    const auto scale = [](Form &form) { return static_cast<frmZoomStampa &>(form).ScalaXText(); };
    const Case cases[] = {
        {"drive dialog's confirm, Enter", Qt::Key_Return, [&]() -> Form & { return shown(frmCD::instance()); },
         "CmdOk", [](Form &form) { return form.isUnloaded(); }},
        {"drive dialog's confirm, Space", Qt::Key_Space, [&]() -> Form & { return shown(frmCD::instance()); },
         "CmdOk", [](Form &form) { return form.isUnloaded(); }},
        {"drive dialog's exit, keypad Enter", Qt::Key_Enter, [&]() -> Form & { return shown(frmCD::instance()); },
         "CmdUscita", [this](Form &) { return m_hooks.programEnded(); }},
        {"guide's next page", Qt::Key_Return, [&]() -> Form & { return shown(frmGuida::instance()); },
         "CmdAvanti", [](Form &form) { return form.findChild<Label *>("lblPagina")->Caption() == "2"; }},
        {"scale dialog's exit", Qt::Key_Return, [&]() -> Form & { return shown(frmZoomStampa::instance()); },
         "CmdUscita", [&](Form &form) { return !form.isVisible() && scale(form) == "100"; }},
        {"scale dialog's box", Qt::Key_Return, [&]() -> Form & { return shown(frmZoomStampa::instance()); },
         "ScalaX", [&](Form &form) { return form.isVisible() && scale(form) == "4"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramEnd::reset();
        QPointer<Form> form = &c.open();
        auto *target = form->findChild<QWidget *>(c.focus);
        ASSERT_NE(target, nullptr);
        target->setFocus();
        // Makes sure the control took the focus, since the key's effect says nothing if another
        // control holds it.
        ASSERT_EQ(form->focusWidget(), target);
        sendKey(target, c.key);
        EXPECT_TRUE(c.done(*form));
        // The key must not bring up a message either, even when it did what was expected.
        EXPECT_TRUE(m_hooks.boxes().empty());
        ProgramEnd::reset();
        form->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
