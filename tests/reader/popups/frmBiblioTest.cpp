#include "tests/reader/popups/PopupFixture.h"

#include "platform/hyperview/HyperView.h"
#include "platform/shell/ShellExecute.h"
#include "platform/toolkit/Label.h"
#include "reader/frmBiblio.h"
#include "support/AppSupport.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum Button { Print = 0, Exit = 1, FullText = 3, Back = 4, Next = 5 };

// What the viewer shows: the entry's file, and which of the buttons are there.
struct Shown
{
    QString file;   // the Linux path of the loaded entry, "" when the view is empty
    bool back, next, fullText;
    bool operator==(const Shown &) const = default;
};

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << "{" << s.file.toStdString() << " back " << s.back << " next " << s.next << " full " << s.fullText << "}";
}

} // namespace

class frmBiblioTest : public PopupTest
{
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        QFile db(POPUPS_GROUPS_DB);
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        writeFile("MDB/GAD.Mdb", db.readAll());
        // The database layer here takes Linux paths; drive letters reach it once it resolves them.
        PathMdb = drivePath("MDB/");
        for (const char *entry : {"E3", "E4", "E6"})
            writeFile(QString("BBL/%1.RTF").arg(entry), "{\\rtf1 Entry " + QByteArray(entry) + "\\par}");
        writeFile("BBL/E3.PDF", "%PDF-1.4\n");
        writeFile("BBL/E6.PDF", "%PDF-1.4\n");
        setShellExecuteHook([this](const ShellRequest &r) {
            m_opened.push_back(QFileInfo(r.target).canonicalFilePath());
            return ShellResult::kSuccess;
        });
    }
    void TearDown() override
    {
        setShellExecuteHook({});
        PopupTest::TearDown();
    }

    QString entry(const char *name) const { return QFileInfo(drivePath(QString("BBL/") + name)).canonicalFilePath(); }

    static Shown shown(Form &f)
    {
        HyperView *v = view(f);
        return {v->isEnabled() ? QFileInfo(v->FileName()).canonicalFilePath() : QString(),
                button(f, Back)->isVisibleTo(&f), button(f, Next)->isVisibleTo(&f),
                button(f, FullText)->isVisibleTo(&f)};
    }

    // Opens the viewer, runs the steps inside it and closes it with Exit.
    void open(const QString &nomeFile, short modo, const std::function<void(Form &)> &steps)
    {
        bool ran = false;
        m_hooks.onModal("frmBiblio", [&](Form &f) {
            EXPECT_TRUE(button(f, Print)->isVisibleTo(&f));
            EXPECT_TRUE(button(f, Exit)->isVisibleTo(&f));
            steps(f);
            button(f, Exit)->click();
            EXPECT_TRUE(f.isUnloaded());
            ran = true;
        });
        frmBiblio::instance().ApriForm(nomeFile, modo);
        EXPECT_TRUE(ran);
    }

    std::vector<QString> m_opened;
};

TEST_F(frmBiblioTest, OneEntryOffersItsFullTextOnlyWhenThereIsOne)
{
    const struct
    {
        const char *path;
        const char *loaded;
        bool fullText;
    } cases[] = {
        {"S:\\BBL\\E3.RTF", "E3.RTF", true},
        {"S:\\BBL\\E4.RTF", "E4.RTF", false},
        // Loaded from the trimmed path; the full-text name is built from the path as given.
        {"S:\\BBL\\E3.RTF  ", "E3.RTF", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        m_opened.clear();
        open(c.path, 1, [&](Form &f) {
            EXPECT_EQ(shown(f), (Shown{entry(c.loaded), false, false, c.fullText}));
            button(f, FullText)->click();
        });
        EXPECT_EQ(m_opened, c.fullText ? std::vector<QString>{entry("E3.PDF")} : std::vector<QString>{});
    }
}

TEST_F(frmBiblioTest, GroupPagesBackAndNextWithTheFullTextOfEachEntry)
{
    open("200", 2, [&](Form &f) {
        EXPECT_EQ(shown(f), (Shown{entry("E3.RTF"), false, true, true}));
        button(f, FullText)->click();
        button(f, Next)->click();
        // Joined to the folder with a second separator, which reaches the same file.
        EXPECT_EQ(BiblioPath, "S:\\BBL\\\\E4.RTF");
        EXPECT_EQ(shown(f), (Shown{entry("E4.RTF"), true, true, false}));
        button(f, FullText)->click();
        button(f, Next)->click();
        EXPECT_EQ(shown(f), (Shown{entry("E6.RTF"), true, false, true}));
        button(f, FullText)->click();
        button(f, Back)->click();
        EXPECT_EQ(shown(f), (Shown{entry("E4.RTF"), true, true, false}));
        button(f, Back)->click();
        EXPECT_EQ(shown(f), (Shown{entry("E3.RTF"), false, true, true}));
    });
    EXPECT_EQ(m_opened, (std::vector<QString>{entry("E3.PDF"), entry("E6.PDF")}));
}

TEST_F(frmBiblioTest, GroupsOfOneNoneOrBeyondTheSlots)
{
    open("100", 2, [&](Form &f) { EXPECT_EQ(shown(f), (Shown{entry("E3.RTF"), false, false, true})); });
    // No rows of 300: the seek lands on 400, whose first row already differs.
    open("300", 2, [&](Form &f) { EXPECT_EQ(shown(f), (Shown{QString(), false, false, false})); });
    // 52 rows: the viewer pages through the first 50.
    open("500", 2, [&](Form &f) {
        int steps = 0;
        while (button(f, Next)->isVisibleTo(&f) && steps < 60) {
            button(f, Next)->click();
            ++steps;
        }
        EXPECT_EQ(steps, frmBiblio::kGroupSlots - 1);
        EXPECT_EQ(BiblioPath, "S:\\BBL\\\\E50.RTF");
        EXPECT_TRUE(button(f, Back)->isVisibleTo(&f));
    });
    for (const UiHooks::Box &box : m_hooks.boxes())
        ADD_FAILURE() << box.text.toStdString();
}

TEST_F(frmBiblioTest, DatabaseThatCannotBeOpenedLeavesAnEmptyViewer)
{
    PathMdb = drivePath("NOWHERE/");
    open("200", 2, [&](Form &f) { EXPECT_EQ(shown(f), (Shown{QString(), false, false, false})); });
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_TRUE(m_hooks.boxes()[0].text.startsWith("Error n. "));
}
