/*
 * Covers the title, cover and index screens: what loading sets up, the smallest size, the hover
 * border, Exit and the way from one screen to the next. Loading the title screen reads the
 * settings file and runs the check of the documents folder, so the fixture writes a drive table, a
 * settings file and a contents document before a screen is asked for. Modal hooks click the
 * buttons in place of a user and record which screens were shown.
 */
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "startup/Copertina.h"
#include "startup/Indice.h"
#include "startup/Main.h"
#include "support/AppSupport.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

Label *button(Form &form, int index) { return form.findChild<Label *>(QStringLiteral("CmdT_%1").arg(index)); }

// The move goes straight to the widget, so the real pointer and the window's place on the screen
// play no part.
void moveMouseOver(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// A configuration whose documents folder answers, so the screens load without messages.
class NavigationScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drive S is mapped to the cd folder and the settings point to S:\DOC\, where CONTENTS.RTF
        // lies. All three must agree, or the check of the folder puts up a message box.
        Screen::setSizeForTests(QSize(1280, 1024));
        m_config.writeFile("cd/DOC/CONTENTS.RTF", "{\\rtf1 x}");
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write(QString("[Drives]\nS=%1/cd\n").arg(m_config.root()).toUtf8());
        drives.close();
        writeSettings("[OPZIONI]\nPATHTESTI=S:\\DOC\\\n");
    }
    void TearDown() override { Screen::setSizeForTests({}); }

    void writeSettings(const QByteArray &text)
    {
        // Opening for writing empties the file, so each call replaces the settings as a whole.
        QFile ini(m_config.mirvaDir() + "/QOR10.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }

    TempConfig m_config;
    UiHooks m_hooks;
};

TEST_F(NavigationScreens, TitleScreenLoadsLanguageFoldersAndCentres)
{
    // Starts from the other language, to show that loading the title screen sets E by itself.
    LanguageLetter = "I";
    Main &title = Main::instance();
    EXPECT_EQ(LanguageLetter, "E");
    EXPECT_EQ(LanguageCode, "Eng");
    EXPECT_EQ(CapExit, "&Exit");
    EXPECT_EQ(PathTesti, "S:\\DOC\\");
    // In twips, 15 to a pixel: (19200 - 11835) / 2 = 3682.5 and (15360 - 9060) / 2 = 3150, each
    // within one pixel.
    EXPECT_NEAR(title.Left(), (1280 * 15 - 11835) / 2.0, 15);
    EXPECT_NEAR(title.Top(), (1024 * 15 - 9060) / 2.0, 15);
    EXPECT_TRUE(m_hooks.boxes().empty());
    EXPECT_FALSE(button(title, 0)->isVisibleTo(&title));
    title.Unload();
}

TEST_F(NavigationScreens, TitleScreenEndsTheProgramWhenTheCheckGivesUp)
{
    // The drive table has no Q, so the check asks. Answer 2 gives up, and the program ends while
    // the title screen is still loading.
    writeSettings("[OPZIONI]\nPATHTESTI=Q:\\DOC\\\n");
    m_hooks.answerBoxes({2});
    Main::instance();
    EXPECT_TRUE(m_hooks.programEnded());
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_EQ(m_hooks.boxes()[0].style, 17);
}

TEST_F(NavigationScreens, TooSmallBothWaysShowsTheMessageTwice)
{
    Main &title = Main::instance();
    title.show();
    // 5000 is below the least width of 9700 and 4000 below the least height of 7000. Each side
    // brings its own message, hence two boxes.
    title.Move(0, 0, 5000, 4000);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_hooks.boxes().size(), 2u);
    EXPECT_EQ(m_hooks.boxes()[0].text, "It's not possible to resize the window!");
    EXPECT_EQ(m_hooks.boxes()[0].style, 0);
    // The limits are not whole pixels: the window gets the pixel nearest to each.
    EXPECT_NEAR(title.Width(), 9700, 8);
    EXPECT_NEAR(title.Height(), 7000, 8);
    title.Unload();
}

TEST_F(NavigationScreens, HoverMovesTheBorderAndTheWindowClearsIt)
{
    Main &title = Main::instance();
    moveMouseOver(button(title, 1));
    EXPECT_EQ(button(title, 1)->BorderStyle(), 1);
    moveMouseOver(button(title, 2));
    // The border moves because the second button takes it over, without the window seeing the
    // mouse in between.
    EXPECT_EQ(button(title, 1)->BorderStyle(), 0);
    EXPECT_EQ(button(title, 2)->BorderStyle(), 1);
    // A hot label takes no part: the border stays until the window itself sees the mouse.
    moveMouseOver(title.findChild<Label *>("Label1"));
    EXPECT_EQ(button(title, 2)->BorderStyle(), 1);
    moveMouseOver(&title);
    EXPECT_EQ(button(title, 2)->BorderStyle(), 0);
    title.Unload();
}

TEST_F(NavigationScreens, ExitEndsTheProgramFromEveryScreen)
{
    const struct
    {
        const char *name;
        std::function<Form &()> screen;
        int exitIndex;
    } cases[] = {
        {"title", [] () -> Form & { return Main::instance(); }, 2},
        {"cover", [] () -> Form & { return Copertina::instance(); }, 2},
        {"index", [] () -> Form & { return Indice::instance(); }, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // New hooks for each screen, so that the end seen in one case cannot satisfy the next.
        UiHooks hooks;
        Form &screen = c.screen();
        button(screen, c.exitIndex)->click();
        EXPECT_TRUE(hooks.programEnded());
    }
}

TEST_F(NavigationScreens, WalkingBetweenScreensNeverDeepensTheStack)
{
    int depthSeen = 0;
    int coverShows = 0, indexShows = 0;
    const int kRoundTrips = 2000;
    m_hooks.onModal("Main", [](Form &title) { button(title, 1)->click(); });
    m_hooks.onModal("Copertina", [&](Form &cover) {
        depthSeen = std::max(depthSeen, Form::modalDepth());
        ++coverShows;
        // Button 1 leads to the index for the first 2000 shows, and on show 2001 button 2 ends the
        // program. That gives 2000 index shows and one cover show more.
        button(cover, coverShows <= kRoundTrips ? 1 : 2)->click();
    });
    m_hooks.onModal("Indice", [&](Form &index) {
        depthSeen = std::max(depthSeen, Form::modalDepth());
        ++indexShows;
        button(index, 0)->click();
    });
    Main::instance().ShowModal();
    EXPECT_EQ(indexShows, kRoundTrips);
    EXPECT_EQ(coverShows, kRoundTrips + 1);
    // A screen must end its own modal show before the next one opens. If it opened the next from
    // inside, the depth would grow with every step of the walk.
    EXPECT_EQ(depthSeen, 1);
    EXPECT_TRUE(m_hooks.programEnded());
}

TEST_F(NavigationScreens, CoverPreviousReloadsTheTitleScreenAndItsCheck)
{
    m_hooks.onModal("Copertina", [](Form &cover) { button(cover, 0)->click(); });
    m_hooks.onModal("Main", [this](Form &title) {
        // Only the first show of the title screen changes the settings and goes on to the cover.
        if (m_hooks.modalShows().size() == 1) {
            // The settings change while the cover shows; the reloaded title screen reads them.
            writeSettings("[OPZIONI]\nPATHTESTI=Q:\\DOC\\\n");
            title.findChild<Label *>("Label1")->click();
        }
    });
    // The first load passes without a box, so this answer waits for the check that runs when the
    // title screen is loaded again.
    m_hooks.answerBoxes({2});
    Main::instance().ShowModal();
    // The title screen is not listed a second time: its check gives up during the reload, before
    // it could be shown.
    EXPECT_EQ(m_hooks.modalShows(), (std::vector<QString>{"Main", "Copertina"}));
    EXPECT_EQ(PathTesti, "Q:\\DOC\\");
    EXPECT_TRUE(m_hooks.programEnded());
}

} // namespace
