/*
 * Checks CheckCD, which looks for the documents folder named by PathTesti, asks the user when it
 * does not answer and can open a dialog to choose another drive. Temporary folders play the drives
 * through a drive table, and hooks supply the box answers and work the dialog. Choosing a drive
 * changes the global folder paths and the settings file, so each case sets PathTesti itself before
 * the call.
 */
#include "platform/files/DriveMap.h"
#include "platform/settings/PrivateProfile.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Program.h"
#include "support/AppSupport.h"
#include "support/CheckCD.h"
#include "tests/harness/TempConfig.h"
#include "tests/harness/UiHooks.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Compared with the box text character by character, so the spelling and the carriage return must
// stay as the program writes them.
const QString kWrongDisc = QStringLiteral("The CD-Rom in the drive is not correct.\rControll the support inserted and try again.");
const QString kMissingDrive = QStringLiteral("The unit indicated as the drive of the CD-ROM is not present.\r"
                                             "Indicate the correct CD-ROM unit and try again.");
const QString kUnavailable = QStringLiteral("The reading unit of the CD-ROM is not avaiable.\r"
                                            "Controll that the CD-ROM has been inserted and try again.");

// The drive dialog as a user answers it: picks the entry of the letter and confirms.
void pickDriveInDialog(UiHooks &hooks, QChar letter)
{
    // The letter is captured by value because the hook runs later, when this function has already
    // returned.
    hooks.onModal("frmCD", [letter](Form &dialog) {
        auto *drives = dialog.findChild<QComboBox *>("Drive1");
        // An entry begins with the lower-case letter and a colon and may go on after that, so only
        // its start is matched. A result of -1 means that the drive is not in the list.
        const int entry = drives->findText(QString(letter).toLower() + ":", Qt::MatchStartsWith);
        ASSERT_GE(entry, 0);
        drives->setCurrentIndex(entry);
        dialog.findChild<QPushButton *>("CmdOk")->click();
    });
}

// A machine with drive E: holding a complete disc and drive F: mapped to a missing folder.
class CheckCDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.writeFile("cd/DOC/CONTENTS.RTF", "{\\rtf1 x}");
        // Drive G has the DOC folder but no file in it, which is what makes it the wrong disc and
        // not a missing folder.
        QDir().mkpath(m_config.root() + "/empty/DOC/sub");
        QFile ini(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Drives]\nE=%1/cd\nF=%1/gone\nG=%1/empty\n").arg(m_config.root()).toUtf8());
        ini.close();
        // Empty mount tables keep the drives of the machine that runs the tests out of the list.
        DriveMap::setSystemTables(m_config.writeFile("mountinfo", ""), m_config.writeFile("fstab", ""));
        setEnglishLanguage();
    }
    void TearDown() override { DriveMap::setSystemTables({}, {}); }

    TempConfig m_config;
    UiHooks m_hooks;
};

TEST_F(CheckCDTest, PassesAtOnceWhenTheFolderAnswersOrIsNotSet)
{
    // An empty folder setting passes without a look at the disc. The last form shows that letter
    // case, forward slashes and a doubled final separator make no difference.
    for (const char *folder : {"", "E:\\DOC\\", "e:/doc//"}) {
        SCOPED_TRACE(folder);
        PathTesti = folder;
        EXPECT_TRUE(CheckCD());
    }
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(CheckCDTest, WrongDiscRepeatsOnOkAndOpensTheDriveDialogOnCancel)
{
    PathTesti = "G:\\DOC\\";   // a folder with only a subfolder in it
    // Answer 1 checks the same disc again and brings the second box; answer 2 opens the dialog,
    // where E is picked and the check passes.
    m_hooks.answerBoxes({1, 2});
    pickDriveInDialog(m_hooks, 'E');
    EXPECT_TRUE(CheckCD());
    ASSERT_EQ(m_hooks.boxes().size(), 2u);
    EXPECT_EQ(m_hooks.boxes()[0].text, kWrongDisc);
    EXPECT_EQ(m_hooks.boxes()[0].style, 17);
    EXPECT_EQ(m_hooks.modalShows(), std::vector<QString>{"frmCD"});
    // The dialog rebuilds the folder paths from the chosen entry, so the drive letter is now lower
    // case.
    EXPECT_EQ(PathTesti, "e:\\DOC\\");
    EXPECT_EQ(PathBiblio, "e:\\BBL\\");
}

TEST_F(CheckCDTest, FolderWithoutItsFinalSeparatorIsNoFile)
{
    // The disc is complete, but without the separator DOC is taken as the name to look for. It is
    // a folder and not a file, so the answer is the wrong-disc message.
    PathTesti = "E:\\DOC";
    m_hooks.answerBoxes({2});
    pickDriveInDialog(m_hooks, 'E');
    EXPECT_TRUE(CheckCD());
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_EQ(m_hooks.boxes()[0].text, kWrongDisc);
}

TEST_F(CheckCDTest, DriveFailuresAskAndGiveUpOnTheOtherAnswer)
{
    // Here answer 2 gives up, while for a wrong disc the same answer opens the drive dialog. The
    // answer that goes on depends on the box: 1 for the missing drive, 4 for the two others.
    const struct
    {
        const char *name;
        const char *folder;
        QString message;
        int style;
        int giveUp;
        int goOn;
    } cases[] = {
        {"no such drive", "Q:\\DOC\\", kMissingDrive, 17, 2, 1},
        {"drive folder missing", "F:\\DOC\\", kUnavailable, 21, 2, 4},
        {"no such folder", "E:\\NOWHERE\\", kUnavailable, 21, 2, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            UiHooks hooks;
            PathTesti = c.folder;
            hooks.answerBoxes({c.giveUp});
            EXPECT_FALSE(CheckCD());
            ASSERT_EQ(hooks.boxes().size(), 1u);
            EXPECT_EQ(hooks.boxes()[0].text, c.message);
            EXPECT_EQ(hooks.boxes()[0].style, c.style);
            EXPECT_TRUE(hooks.modalShows().empty());
        }
        {
            UiHooks hooks;
            // Set again so that the second half starts from the failing folder whatever the first
            // call did; going on leaves it at e:\DOC\.
            PathTesti = c.folder;
            hooks.answerBoxes({c.goOn});
            pickDriveInDialog(hooks, 'E');
            EXPECT_TRUE(CheckCD());
            EXPECT_EQ(hooks.modalShows(), std::vector<QString>{"frmCD"});
            EXPECT_EQ(PathTesti, "e:\\DOC\\");
        }
    }
}

TEST_F(CheckCDTest, DriveDialogWritesTheFiveKeysAndKeepsOtherLines)
{
    QFile ini(m_config.mirvaDir() + "/QOR10.INI");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file holds a comment line, one of the five keys with an old value and a key the dialog
    // does not know, to show what is replaced and what is kept.
    ini.write("; kept\r\n[OPZIONI]\r\nPATHMDB=Z:\\OLD\\\r\nOTHER=1\r\n");
    ini.close();
    PathTesti = "G:\\DOC\\";
    m_hooks.answerBoxes({2});
    pickDriveInDialog(m_hooks, 'E');
    ASSERT_TRUE(CheckCD());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // PATHMDB must change in its old place, between the lines around it. The four keys that were
    // absent may come anywhere in the file.
    EXPECT_TRUE(text.startsWith("; kept\r\n[OPZIONI]\r\nPATHMDB=e:\\MDB\\\r\nOTHER=1\r\n")) << text.constData();
    for (const char *line : {"PATHTESTI=e:\\DOC\\", "PATHIMG=e:\\IMG\\", "PATHVIDEO=e:\\AVI\\", "PATHBIBLIO=e:\\BBL\\"})
        EXPECT_TRUE(text.contains(line)) << line;
}

TEST_F(CheckCDTest, DriveDialogExitEndsTheProgramWithoutWriting)
{
    PathTesti = "G:\\DOC\\";
    m_hooks.answerBoxes({2});
    m_hooks.onModal("frmCD", [](Form &dialog) { dialog.findChild<QPushButton *>("CmdUscita")->click(); });
    // Exit in the dialog leaves CheckCD by an exception, so the code that called it does not go on
    // with a true or false.
    EXPECT_THROW(CheckCD(), ProgramEnded);
    EXPECT_TRUE(m_hooks.programEnded());
    // The fixture does not create this file, so its absence proves that the dialog wrote nothing.
    EXPECT_FALSE(QFile::exists(m_config.mirvaDir() + "/QOR10.INI"));
}

TEST_F(CheckCDTest, ItalianMessagesKeepTheirTrailingBlank)
{
    // Only the letter is changed, and after SetUp has chosen English; the message is picked by the
    // letter at the time of the check.
    LanguageLetter = "I";
    PathTesti = "G:\\DOC\\";
    m_hooks.answerBoxes({2});
    pickDriveInDialog(m_hooks, 'E');
    EXPECT_TRUE(CheckCD());
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    // The blank before the carriage return is part of the expected text and must not be tidied
    // away.
    EXPECT_EQ(m_hooks.boxes()[0].text, QString::fromUtf8("Il CD-Rom presente nel lettore non è corretto. \r"
                                                         "Controllare il supporto inserito e riprovare."));
}

} // namespace
