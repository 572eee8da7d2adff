/*
 * Checks the support functions that fill global state or place a window: reading the folder
 * settings, choosing the language texts, fixing a string's length and centring a form. The
 * settings tests give each case its own temporary configuration and put old values into the
 * globals first.
 */
#include "platform/toolkit/Form.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"
#include "tests/harness/TempConfig.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase
{
    const char *name;
    QByteArray ini;
    QString pathTesti;
};

TEST(LeggiOpzioni, ReadsTheFolderValuesAsTheProfileFunctionsGiveThem)
{
    // The limit is 24 characters. The first value just fits with 3 + 20 + 1; the second has 3 + 26
    // + 1 = 30 and keeps the drive part and the letters A to U, losing its final separator.
    const FolderCase cases[] = {
        {"24 characters", "[OPZIONI]\r\nPATHTESTI=D:\\ABCDEFGHIJKLMNOPQRST\\\r\n", "D:\\ABCDEFGHIJKLMNOPQRST\\"},
        {"30 characters cut to 24", "[OPZIONI]\nPATHTESTI=D:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ\\\n",
         "D:\\ABCDEFGHIJKLMNOPQRSTU"},
        {"blanks around", "[OPZIONI]\nPATHTESTI =   D:\\DOC\\   \n", "D:\\DOC\\"},
        {"lower-case names", "[opzioni]\npathtesti=D:\\DOC\\\n", "D:\\DOC\\"},
        {"no section", "[OTHER]\nPATHTESTI=D:\\DOC\\\n", ""},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempConfig config;
        QFile f(config.mirvaDir() + "/QOR10.INI");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.ini);
        f.close();
        // An old value shows whether a missing section or key really empties the folder or just
        // leaves it alone.
        PathTesti = "stale";
        LeggiOpzioni();
        EXPECT_EQ(PathTesti, c.pathTesti);
        EXPECT_EQ(PathMdb, "");
    }
}

TEST(LeggiOpzioni, MissingFileGivesEmptyFolders)
{
    TempConfig config;
    PathImg = "stale";
    LeggiOpzioni();
    EXPECT_EQ(PathImg, "");
}

TEST(ImpostaLingua, OnlyItalianoSelectsTheItalianTexts)
{
    const struct
    {
        const char *name;
        const char *capExit;
    } cases[] = {{"Italiano", "&Uscita"}, {"italiano", "&Exit"}, {"Italian", "&Exit"}, {"English", "&Exit"}};
    // The name must match exactly, case included; the other names tried here give the English
    // texts.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImpostaLingua(c.name);
        EXPECT_EQ(CapExit, c.capExit);
    }
    ImpostaLingua("Italiano");
    EXPECT_EQ(MsgNoResize, QString::fromUtf8("Non è possibile diminuire la grandezza della finestra !"));
}

TEST(FixedString, PadsAndCuts)
{
    EXPECT_EQ(fixedString("E", 1), "E");
    EXPECT_EQ(fixedString("Eng", 3), "Eng");
    EXPECT_EQ(fixedString("En", 3), "En ");
    EXPECT_EQ(fixedString("English", 3), "Eng");
}

TEST(CentraForm, CentresOnTheWholeScreenWithoutClamping)
{
    Screen::setSizeForTests(QSize(800, 600));
    // Windows lie on whole pixels, so the sizes here are whole pixels too.
    Form form;
    // The form is 11400 by 8610 twips on a screen of 12000 by 9000, which leaves 600 and 390 to
    // halve into 300 and 195.
    form.Move(0, 0, 800 * 15 - 600, 600 * 15 - 390);
    CentraForm(form);
    EXPECT_EQ(form.Left(), 300);
    EXPECT_EQ(form.Top(), 195);

    // A form larger than the screen hangs over evenly: (12000 - 15000) / 2 = -1500 and (9000 -
    // 10500) / 2 = -750.
    form.Move(0, 0, 1000 * 15, 700 * 15);
    CentraForm(form);
    EXPECT_LT(form.Left(), 0);
    EXPECT_LT(form.Top(), 0);
    Screen::setSizeForTests({});
}

} // namespace
