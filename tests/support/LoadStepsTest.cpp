/*
 * Runs loads, given as lists of steps, through GestisciErroreCD and checks how it recovers when a
 * step throws a RuntimeError. An error in the disc range brings up a message whose answer decides
 * between a plain retry and the drive dialog; other errors are reported and end the load. A retry
 * resumes at the step that failed. UiHooks answers the boxes and the dialog in the user's place,
 * and a drive map with the single drive S: makes the outcome independent of the machine.
 */
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/files/DriveMap.h"
#include "platform/base/RuntimeError.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Program.h"
#include "platform/toolkit/Screen.h"
#include "support/ContentDatabase.h"
#include "support/LoadSteps.h"
#include "support/AppSupport.h"
#include "support/CheckCD.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

// Drive S: holds the content database as the disc lays it out; no other drive exists.
class LoadStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(m_config.root() + "/cd/MDB");
        ASSERT_TRUE(QFile::copy(MIRVA_CONTENT_DB, m_config.root() + "/cd/MDB/gad.mdb"));
        QFile ini(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Drives]\nS=%1/cd\n").arg(m_config.root()).toUtf8());
        // Closing flushes the buffered text, so the whole drive list is on disk for the steps that
        // follow.
        ini.close();
        // Empty system tables keep the mounts of the machine running the test out of the drive
        // list.
        DriveMap::setSystemTables(m_config.writeFile("mountinfo", ""), m_config.writeFile("fstab", ""));
        setEnglishLanguage();
        // Points at a drive that is not mapped, so opening the content database fails until a
        // drive has been picked.
        PathMdb = "Q:\\MDB\\";
    }
    void TearDown() override { DriveMap::setSystemTables({}, {}); }

    // The drive dialog as a user answers it: picks drive S: and confirms. Records the pointer
    // the dialog was shown under.
    void pickDriveS()
    {
        // Only registers the answer; it runs later, when the form named frmCD is shown modally.
        // The entry is found by how it begins, so text after "s:" does not matter.
        m_hooks.onModal("frmCD", [this](Form &dialog) {
            m_pointerInDialog = Screen::MousePointer();
            auto *drives = dialog.findChild<QComboBox *>("Drive1");
            const int entry = drives->findText("s:", Qt::MatchStartsWith);
            ASSERT_GE(entry, 0);
            drives->setCurrentIndex(entry);
            dialog.findChild<QPushButton *>("CmdOk")->click();
        });
    }

    TempConfig m_config;
    UiHooks m_hooks;
    int m_pointerInDialog = -1;
};

// A load of three steps whose middle one fails `failures` times with `number`.
struct Load
{
    int number;
    int failures;
    std::vector<int> runs = {0, 0, 0};

    // The steps keep a pointer to this Load, which must therefore outlive the call that runs them.
    std::vector<LoadStep> steps()
    {
        return {[this] { ++runs[0]; },
                [this] {
                    // The run is counted before the test for failure. With failures = 3, runs 1 to
                    // 3 throw and run 4 succeeds, leaving a count of 4.
                    if (runs[1]++ < failures)
                        throw RuntimeError(number, "Something failed");
                },
                [this] { ++runs[2]; }};
    }
};

TEST_F(LoadStepsTest, OnlyErrorsAbove3000AndBelow3099GiveTheCdMessage)
{
    struct Case { int number; bool cdMessage; };
    const Case cases[] = {{3000, false}, {3099, false}, {76, false}, {3001, true}, {3098, true}, {3044, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // A fresh recorder for each number, so that the box count of 1 covers this case alone.
        UiHooks hooks;
        Load load{c.number, 1};
        Screen::setMousePointer(Screen::vbHourglass);
        const bool completed = GestisciErroreCD(load.steps());
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
        ASSERT_EQ(hooks.boxes().size(), 1u);
        if (c.cdMessage) {
            EXPECT_TRUE(completed);
            EXPECT_EQ(hooks.boxes()[0].text, wrongDiscMessage());
            EXPECT_EQ(hooks.boxes()[0].style, 17);
            // The middle step ran twice and the first once, so the load went on from the failed
            // step and did not start over. In the other branch the last step never ran.
            EXPECT_EQ(load.runs, (std::vector<int>{1, 2, 1}));
        } else {
            EXPECT_FALSE(completed);
            EXPECT_EQ(hooks.boxes()[0].text, QString("Error n.  %1 - Something failed").arg(c.number));
            EXPECT_EQ(hooks.boxes()[0].style, 0);
            EXPECT_EQ(load.runs, (std::vector<int>{1, 1, 0}));
        }
        EXPECT_TRUE(hooks.modalShows().empty());
    }
}

TEST_F(LoadStepsTest, OkRepeatsTheMessageAndCancelOpensTheDriveDialogFirst)
{
    pickDriveS();
    // The three failures use up the three answers: two plain retries, then the drive dialog. The
    // fourth run of the middle step succeeds.
    m_hooks.answerBoxes({kOk, kOk, kCancel});
    Load load{3024, 3};
    EXPECT_TRUE(GestisciErroreCD(load.steps()));
    EXPECT_EQ(m_hooks.boxes().size(), 3u);
    EXPECT_EQ(m_hooks.modalShows(), std::vector<QString>{"frmCD"});
    EXPECT_EQ(m_pointerInDialog, Screen::vbDefault);
    EXPECT_EQ(load.runs, (std::vector<int>{1, 4, 1}));
    EXPECT_EQ(PathMdb, "s:\\MDB\\");
}

TEST_F(LoadStepsTest, TheReadersOpenReachesTheDatabaseOnTheDrivePicked)
{
    ContentConnection connection;
    int pointerAtRetry = -1;
    int opens = 0;
    pickDriveS();
    m_hooks.answerBoxes({kOk, kCancel});
    const bool completed = GestisciErroreCD({
        [&] {
            // Overwritten at each open, so the value checked below is the pointer at the third
            // one, after the dialog has closed.
            pointerAtRetry = Screen::MousePointer();
            ++opens;
            connection.open();
        },
        [&] { connection.rsHotSpot = connection.openTable(ContentSchema::HotSpot, ContentSchema::Tag); },
    });
    EXPECT_TRUE(completed);
    ASSERT_EQ(m_hooks.boxes().size(), 2u);
    EXPECT_EQ(m_hooks.boxes()[1].text, "The CD-Rom in the drive is not correct.\rControll the support inserted and try again.");
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(pointerAtRetry, Screen::vbHourglass);
    // Finding a known record proves that the real content database was opened, not merely that no
    // error was thrown.
    connection.rsHotSpot->Seek("=", 11118);
    EXPECT_FALSE(connection.rsHotSpot->NoMatch());
}

TEST_F(LoadStepsTest, TheMessageFollowsTheLanguageLetter)
{
    LanguageLetter = "I";
    Load load{3044, 1};
    GestisciErroreCD(load.steps());
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_EQ(m_hooks.boxes()[0].text,
              QString::fromUtf8("Il CD-Rom presente nel lettore non è corretto. \rControllare il supporto inserito e riprovare."));
    LanguageLetter = "E";
}

TEST_F(LoadStepsTest, ExitInTheDriveDialogEndsTheLoad)
{
    m_hooks.onModal("frmCD", [](Form &dialog) { dialog.findChild<QPushButton *>("CmdUscita")->click(); });
    m_hooks.answerBoxes({kCancel});
    // With 100 failures the load cannot succeed by itself, so the one box and the ProgramEnded
    // exception must come from the exit button.
    Load load{3044, 100};
    EXPECT_THROW(GestisciErroreCD(load.steps()), ProgramEnded);
    EXPECT_TRUE(m_hooks.programEnded());
    EXPECT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_EQ(load.runs[2], 0);
}

} // namespace
