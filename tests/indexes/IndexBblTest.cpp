/*
 * Works the bibliography search window through its own list, search box and buttons. The fixture
 * writes a few entry files, registers a handler that notes what the viewer was opened with, and
 * shows the window before each test. Tests search with searchFor, select with clickRow and read
 * the result with listed, which goes through the rows themselves. TearDown unloads whichever
 * window m_window points to, so a test that opens a new one has to store it there.
 */
#include "indexes/IndexBbl.h"
#include "platform/database/widgets/BoundList.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "support/AppSupport.h"
#include "tests/indexes/QStringPrinting.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>

namespace {

// The indexes by which button() finds the window's buttons; they have to match the window's own
// numbering.
enum Button { Find = 4, Exit = 5, Open = 6, Help = 7 };

// The search window on the test database, shown so that focus and clicks are real; the
// bibliography viewer is recorded with its entry and closed.
class IndexBblTest : public ReaderTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the files and hooks below rely on what it sets up.
        ReaderTest::SetUp();
        for (const char *entry : {"B0001.RTF", "B0003.RTF", "B0007.RTF"})
            writeFile(QString("BBL/") + entry, "{\\rtf1 " + QByteArray(entry) + "\\par}");
        m_hooks.onModal("frmBiblio", [this](Form &viewer) {
            m_opened << describe(viewer);
            viewer.Unload();
        });
        m_window = &IndexBbl::instance();
        m_window->show();
        m_window->activateWindow();
        // Lets the show and activation take effect before a test looks at the focus.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The exit test has already unloaded the window by this point.
        if (!m_window->isUnloaded())
            m_window->Unload();
        QApplication::processEvents();
        ReaderTest::TearDown();
    }

    BoundList *list() const { return m_window->findChild<BoundList *>("DBList1"); }
    QLineEdit *box() const { return m_window->findChild<QLineEdit *>("Text1"); }
    Label *selection() const { return m_window->findChild<Label *>("TitoloIntero"); }

    // The Nome of every row in the list.
    QStringList listed() const
    {
        // Makes each row current in turn to read its value, then clears the selection. A test that
        // needs a selected row afterwards has to click it again.
        QStringList names;
        for (int row = 0; row < list()->count(); ++row) {
            list()->setCurrentRow(row);
            names << list()->SelectedValue();
        }
        list()->clearSelection();
        return names;
    }

    void searchFor(const QString &text)
    {
        box()->setText(text);
        clickWidget(button(*m_window, Find));
    }

    void clickRow(int row, bool twice = false)
    {
        // Item views receive their mouse events on the viewport, so the events go there and the
        // position is in its coordinates.
        QWidget *viewport = list()->viewport();
        const QPointF at = QRectF(list()->visualItemRect(list()->item(row))).center();
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        // Follows the order in which Qt reports a double click: press, release, double click,
        // release.
        if (twice) {
            send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
    }

    static void pressEnter(QWidget *widget)
    {
        // Sent straight to the widget, so it arrives there whichever widget has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(widget, &press);
    }

    IndexBbl *m_window = nullptr;
    QStringList m_opened;
};

// In list order, since the comparisons go by position as well as by content.
const QStringList kEveryEntry = {"BPH001", "BPH002", "BPH003", "BPH004", "BPH005", "BPH006", "7"};

TEST_F(IndexBblTest, OpensWithEveryEntryAnEmptyBoxAndNoSelection)
{
    EXPECT_EQ(listed(), kEveryEntry);
    EXPECT_EQ(list()->item(0)->text(), "Zonal anatomy of the prostate.");
    EXPECT_TRUE(box()->text().isEmpty());
    EXPECT_TRUE(selection()->Caption().isEmpty());
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(IndexBblTest, SearchesListTheEntriesThatHoldAnyTerm)
{
    // Commas separate terms, and an entry is listed once any term matches: "zonal,symptoms" finds
    // BPH001 by the first and BPH003 by the second. Case is ignored. "prostate " with its blank
    // misses BPH001, whose text ends in "prostate.", but finds "Prostate volume" in BPH005.
    const struct
    {
        // Among the pattern characters, * stands for any run and # for one digit, so "of #"
        // matches "of 100 men". "[[]" is a list holding just the bracket, which makes it an
        // ordinary character.
        const char *text;
        QStringList found;
    } cases[] = {
        {"", kEveryEntry},
        {"   ", kEveryEntry},
        {"PROSTATE", {"BPH001", "BPH005"}},
        {"\"Quoted", {"BPH002"}},
        {"it's", {}},
        {"zonal,symptoms", {"BPH001", "BPH003"}},
        // Blanks belong to the terms: " volume" is not at the start of "Volumetric".
        {"Growth, volume", {"BPH003", "BPH005"}},
        {"Growth,volume", {"BPH003", "BPH005", "BPH006"}},
        {" anatomy ", {"BPH001"}},
        {"prostate ", {"BPH005"}},
        // An empty term matches every description.
        {"nothing,,either", kEveryEntry},
        {"nothing,", kEveryEntry},
        // Pattern characters keep their meaning.
        {"Zon*prostate", {"BPH001"}},
        {"of #", {"BPH005"}},
        {"[[]in", {"BPH004"}},
        {"no such words", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        searchFor(QString::fromUtf8(c.text));
        EXPECT_EQ(listed(), c.found);
        // No case may raise a message, not even those with quotation marks or an apostrophe.
        EXPECT_TRUE(m_hooks.boxes().empty());
        EXPECT_EQ(box()->text(), QString::fromUtf8(c.text));
        // With rows the focus goes to the list, without any to the search box.
        EXPECT_EQ(QApplication::focusWidget(), c.found.isEmpty() ? static_cast<QWidget *>(box()) : list());
    }
}

TEST_F(IndexBblTest, APatternTheEngineRejectsEmptiesTheBoxAndKeepsTheList)
{
    // Leaves two rows and a selected entry, so that the checks below can tell a kept list from a
    // refilled or emptied one.
    searchFor("prostate");
    clickRow(1);
    // The first pattern has a range that runs backwards, the second a bracket that is never
    // closed. In the second, one bad term rejects the whole search although "volume" alone would
    // be valid.
    for (const char *text : {"[z-a]", "volume,[abc"}) {
        SCOPED_TRACE(text);
        // The boxes add up over the loop, so each round compares with the count before its own
        // search.
        const size_t before = m_hooks.boxes().size();
        searchFor(text);
        ASSERT_EQ(m_hooks.boxes().size(), before + 1);
        EXPECT_EQ(m_hooks.boxes().back().text, "Invalid search string.");
        EXPECT_EQ(m_hooks.boxes().back().style, 16);
        EXPECT_TRUE(box()->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), box());
        EXPECT_EQ(listed(), QStringList({"BPH001", "BPH005"}));
        EXPECT_EQ(selection()->Caption(), "Prostate volume in a study of 100 men.");
    }
}

TEST_F(IndexBblTest, EnterInTheBoxSearchesAndTheSelectionOutlivesTheSearch)
{
    clickRow(2);
    EXPECT_EQ(selection()->Caption(), "Smith A, Jones B. Growth, volume and symptoms.");
    box()->setText("zonal");
    pressEnter(box());
    EXPECT_EQ(listed(), QStringList{"BPH001"});
    // The caption still shows BPH003, the row clicked before the search, although the list now
    // holds BPH001 alone and listed() has made that row current. It follows clicks, not the
    // current row.
    EXPECT_EQ(selection()->Caption(), "Smith A, Jones B. Growth, volume and symptoms.");
}

TEST_F(IndexBblTest, OpenShowsTheSelectedEntryInTheViewer)
{
    const struct
    {
        const char *how;
        std::function<void()> open;
    } ways[] = {
        {"Open", [this] { clickWidget(button(*m_window, Open)); }},
        {"double click", [this] { clickRow(0, true); }},
        {"Enter", [this] { pressEnter(list()); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        m_opened.clear();
        // Selects the row afresh for each way of opening. The exact comparison below also fails if
        // one action opens the viewer twice.
        clickRow(0);
        w.open();
        EXPECT_EQ(m_opened, QStringList{"frmBiblio B0001.RTF"});
    }

    m_opened.clear();
    // With nothing selected, neither the button nor Enter may open a viewer.
    list()->clearSelection();
    clickWidget(button(*m_window, Open));
    pressEnter(list());
    EXPECT_TRUE(m_opened.isEmpty());

    // Finds the entry named "7", whose file name is padded to B0007.RTF.
    searchFor("short code");
    clickRow(0);
    clickWidget(button(*m_window, Open));
    EXPECT_EQ(m_opened, QStringList{"frmBiblio B0007.RTF"});
}

TEST_F(IndexBblTest, ADrivePickedAfterTheDatabaseFailedHoldsForTheListAndItsSearches)
{
    // The window from SetUp has already loaded its database, so it has to go before a failing load
    // can be tried.
    m_window->Unload();
    QApplication::processEvents();
    // The database folder holds no database; Cancel in the CD message, then drive S: in the
    // drive dialog, where it lies.
    PathMdb = m_config.root() + "/NOMDB/";
    // The answer and the handler must be in place before instance() below, since the load asks its
    // questions while the window is being opened.
    m_hooks.answerBoxes({2});
    m_hooks.onModal("frmCD", [](Form &dialog) {
        auto *drives = dialog.findChild<QComboBox *>("Drive1");
        drives->setCurrentIndex(drives->findText("s:", Qt::MatchStartsWith));
        dialog.findChild<QPushButton *>("CmdOk")->click();
    });
    // Stored in the member again, so that list(), searchFor and TearDown use the new window.
    m_window = &IndexBbl::instance();
    m_window->show();
    QApplication::processEvents();

    ASSERT_EQ(m_hooks.modalShows(), std::vector<QString>{"frmCD"});
    ASSERT_EQ(m_hooks.boxes().size(), 1u);
    EXPECT_TRUE(m_hooks.boxes()[0].text.startsWith("The CD-Rom in the drive is not correct."));
    // The dialog's confirm button joined the first two characters of the chosen item with the MDB
    // folder.
    EXPECT_EQ(PathMdb, "s:\\MDB\\");
    EXPECT_EQ(listed(), kEveryEntry);
    searchFor("prostate");
    EXPECT_EQ(listed(), QStringList({"BPH001", "BPH005"}));
    // A search that went back to the old folder would raise a second message.
    EXPECT_EQ(m_hooks.boxes().size(), 1u) << "the search failed";
}

// The last three characters are padded with zeros to four digits after the B: BPH107 gives 107 and
// B0107, and 12 gives B0012. BPH1A leaves H1A, which is no number and is used unpadded, giving
// BH1A.
TEST_F(IndexBblTest, EntryFilesAreNumberedByTheLastThreeCharacters)
{
    const struct
    {
        const char *nome, *file;
    } cases[] = {
        {"BPH001", "B0001.RTF"}, {"BPH107", "B0107.RTF"}, {"X999", "B0999.RTF"},
        {"12", "B0012.RTF"},     {"7", "B0007.RTF"},      {"BPH1A", "BH1A.RTF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IndexBbl::entryFileName(c.nome), c.file) << c.nome;
}

TEST_F(IndexBblTest, HoverMarksOneButtonAndOnlyTheBackgroundClears)
{
    const auto moveOver = [](QWidget *widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // Moves from one button straight to the other, without crossing the background, so marking
    // Open must itself unmark Find.
    moveOver(button(*m_window, Find));
    moveOver(button(*m_window, Open));
    EXPECT_EQ(button(*m_window, Open)->BorderStyle(), 1);
    EXPECT_EQ(button(*m_window, Find)->BorderStyle(), 0);
    // The list, the search box and the labels leave the border where it is.
    const QWidget *const keepers[] = {list()->viewport(), list(), box(), selection(),
                                      m_window->findChild<Label *>("Label3")};
    for (const QWidget *keeper : keepers) {
        SCOPED_TRACE(keeper->objectName().toStdString());
        moveOver(const_cast<QWidget *>(keeper));
        EXPECT_EQ(button(*m_window, Open)->BorderStyle(), 1);
    }
    // The window itself is the background here.
    moveOver(m_window);
    EXPECT_EQ(button(*m_window, Open)->BorderStyle(), 0);
}

TEST_F(IndexBblTest, ExitClosesTheWindowAndHiddenHelpShowsTheGuide)
{
    m_hooks.onModal("frmGuida", [this](Form &guide) {
        m_opened << guide.objectName();
        guide.Unload();
    });
    // The button is hidden, so click() is called on it directly instead of sending it a mouse
    // click.
    button(*m_window, Help)->click();
    EXPECT_EQ(m_opened, QStringList{"frmGuida"});
    EXPECT_TRUE(button(*m_window, Help)->isHidden());
    clickWidget(button(*m_window, Exit));
    EXPECT_TRUE(m_window->isUnloaded());
    EXPECT_FALSE(m_hooks.programEnded());
}

} // namespace
