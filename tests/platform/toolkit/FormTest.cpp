/*
 * Exercises the life of a window: its default instance, modal hand-over, errors in handlers and
 * the end of the program. The probe windows count loads and unloads and pass a button click to a
 * function that each test sets. Default instances, the message box hook and the ended state
 * outlive a test, so the tests undo what they set.
 */
#include "platform/base/RuntimeError.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/MsgBox.h"
#include "platform/toolkit/Program.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Probe : public Form
{
public:
    Probe()
    {
        setObjectName("Probe");
        setDesignSize(3000, 2000, Frame::None);
        button = new Label(this, "button");
        // The function is looked up at the moment of the click, so a test may set it after
        // construction; it must be set before the button is clicked.
        on(button, &Label::Click, [this] { onClick(); });
    }
    Label *button;
    std::function<void()> onClick;
    int loads = 0, unloads = 0;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

class ProbeA : public Probe
{
    MIRVA_DEFAULT_INSTANCE(ProbeA)
};
class ProbeB : public Probe
{
    MIRVA_DEFAULT_INSTANCE(ProbeB)
};

TEST(Form, DefaultInstanceLoadsOnceAndUnloadGivesAFreshOne)
{
    ProbeA &first = ProbeA::instance();
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(&ProbeA::instance(), &first);
    first.Unload();
    EXPECT_EQ(first.unloads, 1);
    // The old window is still alive here, as its counter was just read, so the new one cannot have
    // taken over its address.
    EXPECT_NE(&ProbeA::instance(), &first);
    ProbeA::instance().Unload();
}

// With real modal loops: A unloads itself and shows B; B is shown at A's depth, not inside it.
TEST(Form, AWindowThatUnloadsItselfHandsTheNextOneOver)
{
    // Stays -1 until B's handler has run, which is how A's handler can tell that it got control
    // back first.
    int depthInB = -1;
    bool aDoneBeforeB = false;
    ProbeA &a = ProbeA::instance();
    a.onClick = [&] {
        a.Unload();
        ProbeB::instance().ShowModal();
        aDoneBeforeB = depthInB < 0;   // the hand-over returns at once
    };
    ProbeB &b = ProbeB::instance();
    b.onClick = [&] {
        depthInB = Form::modalDepth();
        b.Unload();
    };
    // Queued before the loop starts. The inner timer is set after A's click returns, so B's button
    // is pressed from the loop that took B over.
    QTimer::singleShot(0, [&] {
        a.button->click();
        QTimer::singleShot(0, [&] { b.button->click(); });
    });
    a.ShowModal();
    EXPECT_TRUE(aDoneBeforeB);
    EXPECT_EQ(depthInB, 1);
    EXPECT_EQ(Form::modalDepth(), 0);
}

TEST(Form, AnErrorInAHandlerIsShownAndTheWindowStaysUsable)
{
    std::vector<QString> boxes;
    setMsgBoxHook([&](const QString &text, int) {
        boxes.push_back(text);
        return 1;
    });
    ProbeA &a = ProbeA::instance();
    int clicks = 0;
    a.onClick = [&] {
        // The error must be caught between the handler and Qt; the second click then shows that
        // the button still works.
        if (++clicks == 1)
            throw RuntimeError(76, "Path not found");
    };
    a.button->click();
    a.button->click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(boxes, std::vector<QString>{"Error n.  76 - Path not found"});
    setMsgBoxHook({});
    a.Unload();
}

TEST(Form, EndingTheProgramStopsTheHandlerAndEveryLaterWindow)
{
    ProgramEnd::setObserving(true);
    ProbeA &a = ProbeA::instance();
    bool ranPastTheEnd = false;
    a.onClick = [&] {
        EndProgram();
        ranPastTheEnd = true;
    };
    a.button->click();
    EXPECT_FALSE(ranPastTheEnd);
    EXPECT_TRUE(ProgramEnd::ended());
    EXPECT_THROW(ProbeB::instance().ShowModal(), ProgramEnded);
    EXPECT_THROW(MsgBox("x", 0), ProgramEnded);
    // The ended state would otherwise make later windows and message boxes throw in the following
    // tests too.
    ProgramEnd::reset();
    ProgramEnd::setObserving(false);
}

} // namespace
