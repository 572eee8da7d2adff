/*
 * Checks the credits window: its texts by language letter, its place on the screen, the ways to
 * close it and the border of its exit image. The window takes the language when it loads, so a
 * test sets LanguageLetter before it asks for the default instance. Mouse events are built by hand
 * and sent straight to a widget. After each test the window is unloaded and the screen size and
 * the global language letter are put back.
 */
#include "platform/toolkit/ImageBox.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "platform/base/Twips.h"
#include "startup/frmAutori.h"
#include "support/AppSupport.h"
#include "tests/harness/UiHooks.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

QString text(Form &credits, int label) { return credits.findChild<Label *>(QStringLiteral("Label%1").arg(label))->Caption(); }
ImageBox *exitImage(Form &credits) { return credits.findChild<ImageBox *>("CmdUscita"); }

// sendEvent hands the event to the given widget at once, without working out which widget lies
// under the point. A test that depends on this must check it with childAt first.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at = {2, 2})
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class Credits : public ::testing::Test
{
protected:
    // A fixed screen size keeps the expected positions the same on every machine.
    void SetUp() override { Screen::setSizeForTests(QSize(1280, 1024)); }
    void TearDown() override
    {
        if (DefaultInstance<frmAutori>::exists())
            frmAutori::instance().Unload();
        Screen::setSizeForTests({});
        LanguageLetter = "E";
    }
    UiHooks m_hooks;
};

} // namespace

TEST_F(Credits, TextsFollowTheLanguageLetter)
{
    // The index is the label's number, so element 0 is only a filler. Labels 1, 3 and 5 must stay
    // empty in Italian as well.
    const QString italian[9] = {{},
                                {},
                                "Dipartimento di Urologia - Università di Pontevalle",
                                {},
                                "Cattedra di Urologia - Università di Castelmora",
                                {},
                                "Divisione di Urologia",
                                "Gli Autori :",
                                "Ospedale Generale di Rivabella"};
    const struct
    {
        const char *letter;
        const char *caption;
        // A blank letter counts as Italian, so the English texts need an explicit E.
        bool italianTexts;
    } cases[] = {{"E", "The Authors", false}, {"I", "Gli Autori", true}, {" ", "Gli Autori", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("letter '") + c.letter + "'");
        LanguageLetter = c.letter;
        frmAutori &credits = frmAutori::instance();
        EXPECT_EQ(credits.Caption(), c.caption);
        for (int label = 1; label <= 8; ++label)
            EXPECT_EQ(text(credits, label), c.italianTexts ? italian[label] : QString()) << "Label" << label;
        // The texts are set on loading, so the window must go before the next letter can take
        // effect.
        credits.Unload();
    }
}

TEST_F(Credits, LoadsMaximisedCentredAndWithTheDefaultPointer)
{
    // The hourglass is set first so that the check below shows the load itself putting the pointer
    // back.
    Screen::setMousePointer(Screen::vbHourglass);
    frmAutori &credits = frmAutori::instance();
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
    EXPECT_TRUE(credits.windowState() & Qt::WindowMaximized);
    // Positions are in twips, 15 to a pixel: (19200 - 5970) / 2 = 6615 from the left and (15360 -
    // 5175) / 2 = 5092.5 from the top. The tolerance is one pixel.
    EXPECT_NEAR(credits.Left(), (1280 * 15 - 5970) / 2.0, 15);
    EXPECT_NEAR(credits.Top(), (1024 * 15 - 5175) / 2.0, 15);
    credits.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(credits.isVisible());
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(Credits, AClickAnywhereOrTheCloseBoxClosesIt)
{
    LanguageLetter = "I";   // labels with text, lying where a click may land
    // A point 300 twips inside the exit image: 5580 / 15 = 372 and 8100 / 15 = 540 pixels.
    const QPoint hiddenExit(Twips::toPixels(5280 + 300), Twips::toPixels(7800 + 300));
    const struct
    {
        const char *name;
        std::function<void(frmAutori &)> close;
    } ways[] = {
        {"bare picture", [](frmAutori &f) { sendMouse(&f, QEvent::MouseButtonPress, {700, 300}); }},
        {"a label's text",
         [](frmAutori &f) {
             Label *heading = f.findChild<Label *>("Label7");
             const QPoint onText = heading->geometry().center();
             // No child at this point means that the label lets the mouse through, so a real click
             // there would reach the window, just as the event sent below does.
             ASSERT_EQ(f.childAt(onText), nullptr);
             sendMouse(&f, QEvent::MouseButtonPress, onText);
         }},
        {"where the hidden exit lies",
         [&](frmAutori &f) {
             // childAt passes over hidden widgets, so the window gets the click here too.
             ASSERT_EQ(f.childAt(hiddenExit), nullptr);
             sendMouse(&f, QEvent::MouseButtonPress, hiddenExit);
         }},
        {"the exit image", [](frmAutori &f) { sendMouse(exitImage(f), QEvent::MouseButtonPress); }},
        {"the close box", [](frmAutori &f) { f.close(); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.name);
        frmAutori &credits = frmAutori::instance();
        w.close(credits);
        // The object can still be asked after it was unloaded, but it is no longer the default
        // instance, so the next way starts with a new window.
        EXPECT_TRUE(credits.isUnloaded());
        EXPECT_FALSE(DefaultInstance<frmAutori>::exists());
    }
    // Closing the credits must not end the program, whichever way was used.
    EXPECT_FALSE(m_hooks.programEnded());
    EXPECT_TRUE(m_hooks.modalShows().empty());
}

TEST_F(Credits, TheExitImageIsMarkedUnderTheMouseAndClearedByTheWindow)
{
    frmAutori &credits = frmAutori::instance();
    EXPECT_FALSE(exitImage(credits)->isVisibleTo(&credits));
    // The image is hidden, yet it handles the event because it is sent directly. The border is
    // cleared by the window's own mouse move, not by leaving the image.
    sendMouse(exitImage(credits), QEvent::MouseMove);
    EXPECT_EQ(exitImage(credits)->BorderStyle(), 1);
    sendMouse(&credits, QEvent::MouseMove);
    EXPECT_EQ(exitImage(credits)->BorderStyle(), 0);
}
