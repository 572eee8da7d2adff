/*
 * Drives the menu form with synthetic mouse events and window sizes, and checks where its controls
 * land, which borders they show and what unloads it. The tests work on the default TestBase
 * instance, so the fixture fixes the screen size before each test and afterwards unloads the
 * instance if it still exists. Places are compared in twips, 15 to a pixel, while the widgets
 * themselves sit on whole pixels.
 */
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "quizmenu/TestBase.h"
#include "tests/harness/UiHooks.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Indexes 1 to 3 are the left column from the top down, 4 to 6 the right one, and 0 is the hidden
// button. The result is null if no child has that name.
ImageBox *testButton(Form &menu, int index) { return menu.findChild<ImageBox *>(QStringLiteral("cmdTest_%1").arg(index)); }
ImageBox *exitButton(Form &menu) { return menu.findChild<ImageBox *>("CmdUscita"); }
Label *title(Form &menu) { return menu.findChild<Label *>("Titolo_0"); }

double left(const QWidget *w) { return Twips::fromPixels(w->x()); }
double top(const QWidget *w) { return Twips::fromPixels(w->y()); }

void sendMouse(QWidget *widget, QEvent::Type type)
{
    // A move carries no button, as in a plain hover; other events carry the left one. The event
    // goes straight to the widget and is handled before sendEvent returns, so neither the real
    // pointer nor what lies on top matters.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Shown, with an inner area of the given size in pixels (the window's size is the program's
// to set: the user cannot change it).
void showWithInnerSize(Form &menu, QSize pixels)
{
    menu.show();
    // Move takes twips, so 674 x 418 pixels go in as 10110 x 6270. Pending events are then
    // processed so that the layout is settled before a test measures it.
    menu.Move(menu.Left(), menu.Top(), Twips::fromPixels(pixels.width()), Twips::fromPixels(pixels.height()));
    QCoreApplication::processEvents();
}

class TestMenu : public ::testing::Test
{
protected:
    void SetUp() override { Screen::setSizeForTests(QSize(1280, 1024)); }
    void TearDown() override
    {
        // The exit test has already unloaded its menu by this point.
        if (DefaultInstance<TestBase>::exists())
            TestBase::instance().Unload();
        Screen::setSizeForTests({});
    }
    UiHooks m_hooks;
};

} // namespace

TEST_F(TestMenu, LaysOutInProportionToItsInnerArea)
{
    const struct
    {
        const char *name;
        QSize inner;   // pixels
        // For an inner area W x H, the left column is at W / 6, the right one at W - W / 6 - 2655,
        // the rows at quarters of H, the title at H / 24 and the exit at H - 800. With H = 7200
        // that gives rows at 1800, 3600 and 5400, the title at 300 and the exit at 6400.
        double leftColumn, rightColumn, tops[3], titleTop, exitTop;   // twips
    } cases[] = {
        // The design size: 10230 x 6735 outer, 10110 x 6270 inner.
        {"design", {674, 418}, 1685, 10110 - 1685 - 2655, {1567.5, 3135, 4702.5}, 261.25, 6270 - 800},
        {"9000 x 7200", {600, 480}, 1500, 9000 - 1500 - 2655, {1800, 3600, 5400}, 300, 7200 - 800},
    };
    TestBase &menu = TestBase::instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        showWithInnerSize(menu, c.inner);
        const double W = Twips::fromPixels(c.inner.width());
        // A pixel is 15 twips: each place is the nearest pixel to its twips.
        constexpr double kHalfPixel = 7.5;
        // The title is centred by its actual width, so the expected place is worked out here and
        // not listed in the table.
        EXPECT_NEAR(left(title(menu)), std::floor((W - Twips::fromPixels(title(menu)->width())) / 2), kHalfPixel);
        EXPECT_NEAR(top(title(menu)), c.titleTop, kHalfPixel);
        for (int row = 0; row < 3; ++row) {
            EXPECT_NEAR(left(testButton(menu, 1 + row)), c.leftColumn, kHalfPixel);
            EXPECT_NEAR(left(testButton(menu, 4 + row)), c.rightColumn, kHalfPixel);
            EXPECT_NEAR(top(testButton(menu, 1 + row)), c.tops[row], kHalfPixel);
            EXPECT_NEAR(top(testButton(menu, 4 + row)), c.tops[row], kHalfPixel);
        }
        EXPECT_NEAR(left(exitButton(menu)), 200, kHalfPixel);
        EXPECT_NEAR(top(exitButton(menu)), c.exitTop, kHalfPixel);
        // The hidden Italian button takes no part.
        EXPECT_EQ(testButton(menu, 0)->pos(), QPoint(0, 0));
        EXPECT_FALSE(testButton(menu, 0)->isVisibleTo(&menu));
    }
}

TEST_F(TestMenu, LoadsCentredAndAResizeSetsTheDefaultPointerEvenWhenMinimized)
{
    TestBase &menu = TestBase::instance();
    EXPECT_EQ(menu.Caption(), "KAL");
    // Centred on the screen by the outer size: (19200 - 10230) / 2 = 4485 twips, give or take a
    // pixel.
    EXPECT_NEAR(menu.Left(), (1280 * 15 - 10230) / 2.0, 15);
    EXPECT_NEAR(menu.Top(), (1024 * 15 - 6735) / 2.0, 15);

    showWithInnerSize(menu, QSize(674, 418));
    const QPoint before = testButton(menu, 4)->pos();
    menu.setWindowState(Qt::WindowMinimized);
    // Set just before the resize, so that finding the default pointer afterwards shows the resize
    // handler ran although the buttons stayed put.
    Screen::setMousePointer(Screen::vbHourglass);
    showWithInnerSize(menu, QSize(500, 300));
    EXPECT_EQ(testButton(menu, 4)->pos(), before);
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
}

TEST_F(TestMenu, HoverBordersStayUntilTheMouseCrossesTheBackground)
{
    TestBase &menu = TestBase::instance();
    const struct
    {
        const char *step;
        QWidget *over;
        std::vector<int> bordered;   // test buttons 1 to 6; 7 is the exit button
    } steps[] = {
        {"first button", testButton(menu, 1), {1}},
        {"straight onto the fifth", testButton(menu, 5), {1, 5}},
        {"the exit", exitButton(menu), {1, 5, 7}},
        {"the background", &menu, {}},
        {"the exit alone", exitButton(menu), {7}},
    };
    // Each step starts from the borders the one before left behind, so their order matters: the
    // exit is bordered along with 1 and 5 first, and alone only after the background has cleared
    // them.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        sendMouse(s.over, QEvent::MouseMove);
        for (int i = 1; i <= 7; ++i) {
            ImageBox *button = i == 7 ? exitButton(menu) : testButton(menu, i);
            const bool expected = std::find(s.bordered.begin(), s.bordered.end(), i) != s.bordered.end();
            EXPECT_EQ(button->BorderStyle(), expected ? 1 : 0) << "button " << i;
        }
    }
}

TEST_F(TestMenu, TestButtonsOpenNothingAndTheExitUnloadsTheMenu)
{
    TestBase &menu = TestBase::instance();
    for (int i = 1; i <= 6; ++i)
        sendMouse(testButton(menu, i), QEvent::MouseButtonPress);
    EXPECT_TRUE(m_hooks.modalShows().empty());
    EXPECT_TRUE(m_hooks.boxes().empty());
    EXPECT_FALSE(menu.isUnloaded());

    // The press alone must do it; no release is sent. The form is still read after this, so it has
    // to outlive its removal as the default instance.
    sendMouse(exitButton(menu), QEvent::MouseButtonPress);
    EXPECT_TRUE(menu.isUnloaded());
    EXPECT_FALSE(DefaultInstance<TestBase>::exists());
    EXPECT_FALSE(m_hooks.programEnded());
}
