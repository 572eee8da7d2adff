/*
 * Runs shared checks over four index windows that behave alike except for a few differences, which
 * the tests pick out by window name. The fixture writes the index documents with a hot spot for
 * each tag, and its hooks note and close whatever a link opens. follow() clicks one hot spot and
 * returns what came of it, including message boxes. Windows are opened through kWindows and closed
 * again within each round, so that the next one starts fresh.
 */
#include "indexes/IndexAnim.h"
#include "indexes/IndexImages.h"
#include "indexes/IndexTables.h"
#include "indexes/IndexVideo.h"
#include "platform/database/Database.h"
#include "platform/hyperview/HyperView.h"
#include "platform/shell/ShellExecute.h"
#include "platform/toolkit/CommonDialog.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Screen.h"
#include "support/AppSupport.h"
#include "tests/indexes/QStringPrinting.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QStringList>

#include <functional>

namespace {

// Button indexes as button() looks them up, shared by the four windows.
enum Button { Back = 1, Next = 2, Index = 3, Zoom = 4, Exit = 5, Print = 6, Help = 7, PrintFigure = 10 };

// open is a function and not a stored reference, because the window should be created when a test
// asks for it, after the test has prepared its files and hooks.
struct Window
{
    const char *name;
    const char *document;
    std::function<Form &()> open;
};

const Window kWindows[] = {
    {"IndexImages", "IndexImages.RTF", []() -> Form & { return IndexImages::instance(); }},
    {"IndexVideo", "IndexVideo.RTF", []() -> Form & { return IndexVideo::instance(); }},
    {"IndexAnim", "IndexAnim.RTF", []() -> Form & { return IndexAnim::instance(); }},
    {"IndexTables", "IndexTables.RTF", []() -> Form & { return IndexTables::instance(); }},
};

// Every tag of the test database, and one above the range where ten times a tag plus one
// still fits the key.
const std::vector<int> kIndexTags = {-3,  12,  13,  100, 101, 110, 200, 201,   300,      301,
                                     302, 400, 500, 600, 700, 799, 121, 11118, 214748365};

// The content drive with the four index documents; every window that a link opens is
// recorded with its document (the zoom window by its caption) and closed.
class IndexWindows : public ReaderTest
{
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        for (const Window &w : kWindows)
            writeDocument(w.document, kIndexTags);
        // Another document for links to open; the test with tag 799 expects to land on it.
        writeDocument("J2.RTF");
        for (const char *entry : {"B1.RTF", "B7.RTF", "G1.RTF"})
            writeFile(QString("BBL/") + entry, "{\\rtf1 " + QByteArray(entry) + "\\par}");
        // Number 1 exists under its plain name and number 2 only with the E suffix, so a link to
        // number 2 has to fall back to the language variant. The D documents below follow the same
        // pattern.
        writePicture("I0001.PNG");
        writePicture("I0002E.PNG");
        // The path climbs out of the document folder, because these files belong in the image
        // folder beside it.
        writeDocument("../IMG/D0001.RTF");
        writeDocument("../IMG/D0002E.RTF");
        for (const char *name : {"frmJump", "frmBiblio", "frmImgZoom", "frmVideo", "frmGuida"})
            m_hooks.onModal(name, [this](Form &form) {
                // Described before the unload, while the form still holds its document.
                m_opened << describe(form);
                form.Unload();
            });
        setShellExecuteHook([this](const ShellRequest &r) {
            m_opened << "shell " + r.file;
            return ShellResult::kSuccess;
        });
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it must be cleared before the fixture goes.
        setShellExecuteHook({});
        ReaderTest::TearDown();
    }

    // What a click on the hot spot of the tag opened, showed or handed to the desktop.
    QStringList follow(Form &window, int tag)
    {
        m_opened.clear();
        // The hooks keep the boxes of the whole test; counting first lets the loop below add just
        // the ones this click raised.
        const size_t boxesBefore = m_hooks.boxes().size();
        EXPECT_TRUE(clickHotSpot(*view(window), tag)) << tag;
        for (size_t i = boxesBefore; i < m_hooks.boxes().size(); ++i)
            m_opened << QString("box %1 (%2)").arg(m_hooks.boxes()[i].text).arg(m_hooks.boxes()[i].style);
        return m_opened;
    }

    static void close(Form &window)
    {
        if (!window.isUnloaded())
            window.Unload();
        QCoreApplication::processEvents();
    }

    QStringList m_opened;
};

// isHidden reports whether the button itself was hidden, whatever the state of the window around
// it.
bool shown(Form &window, int index) { return !button(window, index)->isHidden(); }

TEST_F(IndexWindows, EachWindowFollowsItsLinksWithItsOwnDifferences)
{
    const QString zoomFirst = "frmImgZoom D0001.RTF";
    const struct
    {
        // Where a tag has no row, the figures index tries ten times the tag plus one: 12 becomes
        // 121, which has a row, and 13 becomes 131, which has none. For 214748365 the result is
        // 2147483651, four more than a 32-bit int can hold.
        int tag;
        // The windows for videos and animations share one column, as they are expected to act
        // alike. An empty list means that the click opens nothing and shows no message.
        QStringList images, videoAndAnim, tables;
    } cases[] = {
        {-3, {}, {}, {}},
        {300, {"frmJump J1.RTF"}, {"frmJump J1.RTF"}, {"frmJump J1.RTF"}},
        {301, {}, {}, {}},   // lower-case Tipo
        {302, {}, {}, {}},   // Null Tipo
        {400, {"frmBiblio B1.RTF"}, {"frmBiblio B1.RTF"}, {"frmBiblio B1.RTF"}},
        {500, {"shell www.example.org"}, {"shell www.example.org"}, {"shell www.example.org"}},
        {600, {"frmVideo"}, {"frmVideo"}, {"frmVideo"}},
        {200, {zoomFirst}, {zoomFirst}, {zoomFirst}},
        // The picture is missing: its language variant opens.
        {201, {"frmImgZoom D0002E.RTF"}, {"frmImgZoom D0002E.RTF"}, {"frmImgZoom D0002E.RTF"}},
        // A group and a hot spot: only the tables index looks up groups.
        {700, {"frmBiblio B7.RTF"}, {"frmBiblio B7.RTF"}, {"frmBiblio G1.RTF"}},
        // The group seek lands on 800, which is not 799.
        {799, {"frmJump J2.RTF"}, {"frmJump J2.RTF"}, {"frmJump J2.RTF"}},
        // No foreword case of its own.
        {11118, {"frmJump J1.RTF"}, {"frmJump J1.RTF"}, {"frmJump J1.RTF"}},
        // No row: only the figures index tries again, here with 121.
        {12, {"frmJump J1.RTF"}, {}, {}},
        {13, {"box Error reading CD-Rom. (0)"}, {}, {}},
        // Ten times this tag plus one does not fit a key: nothing is found either.
        {214748365, {"box Error reading CD-Rom. (0)"}, {}, {}},
    };
    for (const Window &w : kWindows) {
        Form &window = w.open();
        // Stops the test here if the index isn't loaded, since no hot spot could be clicked then.
        ASSERT_EQ(shownDocument(window), w.document);
        for (const auto &c : cases) {
            SCOPED_TRACE(QString("%1, tag %2").arg(w.name).arg(c.tag).toStdString());
            const QString name = w.name;
            const QStringList &expected =
                name == "IndexImages" ? c.images : name == "IndexTables" ? c.tables : c.videoAndAnim;
            EXPECT_EQ(follow(window, c.tag), expected);
            // Whatever the link did, even when it failed, the hot spot pointer must be back to 0
            // and the index still in view.
            EXPECT_EQ(view(window)->MouseHPointer(), 0);
            EXPECT_EQ(shownDocument(window), w.document);
        }
        close(window);
    }
}

TEST_F(IndexWindows, OnlyTheTablesIndexGivesTheHotSpotPointerBackBeforeZooming)
{
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        Form &window = w.open();
        // Differs from both values expected below, so the test also fails if the zoom window never
        // opens.
        int hotPointer = -1;
        // Replaces the handler from SetUp, because the pointer has to be read at the moment the
        // zoom window is shown; after the click it is 0 in all four windows.
        m_hooks.onModal("frmImgZoom", [&](Form &zoom) {
            hotPointer = view(window)->MouseHPointer();
            zoom.Unload();
        });
        follow(window, 200);
        EXPECT_EQ(hotPointer, QString(w.name) == "IndexTables" ? 0 : Screen::vbHourglass);
        EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
        EXPECT_EQ(view(window)->MouseHPointer(), 0);
        close(window);
    }
}

TEST_F(IndexWindows, ChapterLinksLoadInTheWindowAndBackAlwaysReturnsToTheIndex)
{
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        Form &window = w.open();
        const bool tables = QString(w.name) == "IndexTables";
        // The tables index opens with Back already visible, the others without it.
        EXPECT_EQ(shown(window, Back), tables);

        follow(window, 100);
        EXPECT_EQ(shownDocument(window), "C1.RTF");
        EXPECT_TRUE(shown(window, Back));
        // Follows a link from within the first chapter, so that Back has two places it could go:
        // C1.RTF, or the index it must return to.
        follow(window, 101);
        EXPECT_EQ(shownDocument(window), "C2.RTF");
        clickWidget(button(window, Back));
        EXPECT_EQ(shownDocument(window), w.document);
        // Holds for the tables index too, although it showed the button when it opened.
        EXPECT_FALSE(shown(window, Back));

        // A missing chapter leaves the index in view but still shows Back.
        follow(window, 110);
        EXPECT_EQ(shownDocument(window), w.document);
        EXPECT_TRUE(shown(window, Back));
        EXPECT_TRUE(m_opened.isEmpty());
        close(window);
    }
}

TEST_F(IndexWindows, OpenWithTheirButtonsAndExitClosesTheConnectionWithoutEndingTheProgram)
{
    // Removed before any window opens, so that one of the four has to start without its document.
    // It should come up empty, with no message and with its usual buttons.
    QFile::remove(m_config.root() + "/DOC/IndexAnim.RTF");
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        Form &window = w.open();
        const bool tables = QString(w.name) == "IndexTables";
        for (int index : {Back, Print})
            EXPECT_EQ(shown(window, index), tables) << index;
        for (int index : {Next, Index, Zoom, Help, PrintFigure})
            EXPECT_FALSE(shown(window, index)) << index;
        EXPECT_TRUE(shown(window, Exit));
        EXPECT_EQ(shownDocument(window), QString(w.name) == "IndexAnim" ? "" : w.document);
        EXPECT_TRUE(m_hooks.boxes().empty());

        clickWidget(button(window, Exit));
        EXPECT_TRUE(window.isUnloaded());
        EXPECT_FALSE(m_hooks.programEnded());
        // Handles what the closing left pending before the database is opened exclusively.
        QCoreApplication::processEvents();
        // Nothing holds the database any more, so it opens exclusively.
        EXPECT_NO_THROW(Database(PathMdb + "GAD.Mdb", true, true));
    }
}

TEST_F(IndexWindows, HiddenHelpShowsTheGuide)
{
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        Form &window = w.open();
        // The list grows over the rounds of the loop; without this the second window would find
        // two entries.
        m_opened.clear();
        button(window, Help)->click();
        EXPECT_EQ(m_opened, QStringList{"frmGuida"});
        close(window);
    }
}

TEST_F(IndexWindows, HoverMarksOneButtonAndTheViewClearsThem)
{
    // Builds the move event by hand, with no button pressed, and delivers it straight to the
    // widget.
    const auto moveOver = [](QWidget *widget) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    };
    // Uses the tables index because Print is visible there when it opens, next to Exit.
    Form &window = IndexTables::instance();
    moveOver(button(window, Print));
    moveOver(button(window, Exit));
    EXPECT_EQ(button(window, Exit)->BorderStyle(), 1);
    EXPECT_EQ(button(window, Print)->BorderStyle(), 0);
    // Mouse moves over the document reach the viewport, not the view around it.
    moveOver(view(window)->viewport());
    EXPECT_EQ(button(window, Exit)->BorderStyle(), 0);
    close(window);
}

QString pdfText(const QString &pdf)
{
    // The "-" makes the tool write to its standard output. If the tool can't be started the text
    // is empty, so the search for a document name in it fails.
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST_F(IndexWindows, TheTablesIndexPrintsTheDocumentInView)
{
    const QString pdf = m_config.root() + "/tables.pdf";
    // The hook captures this by reference, so the same hook first cancels and later confirms.
    bool confirm = false;
    CommonDialog::setPrinterHook([&](QPrinter &printer) {
        // The printer is redirected to the file in both cases; whether the file appears then
        // depends on the answer alone.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return confirm;
    });
    Form &window = IndexTables::instance();
    clickWidget(button(window, Print));
    EXPECT_FALSE(QFile::exists(pdf));   // cancelled

    confirm = true;
    // Loads a chapter first, so that finding C1.RTF in the output proves that the document in view
    // was printed and not the index.
    follow(window, 100);
    clickWidget(button(window, Print));
    // The hook refers to local variables of this test, so it must not outlive them.
    CommonDialog::setPrinterHook({});
    EXPECT_TRUE(pdfText(pdf).contains("C1.RTF"));
    EXPECT_EQ(Screen::MousePointer(), Screen::vbDefault);
    close(window);
}

TEST_F(IndexWindows, AMissingDatabaseIsAskedForAndTheLoadGoesOnOnceItIsBack)
{
    const QString database = m_config.root() + "/MDB/GAD.Mdb";
    // Outside the MDB folder, where the window looks for the database.
    const QString aside = m_config.root() + "/GAD.Mdb";
    for (const Window &w : kWindows) {
        SCOPED_TRACE(w.name);
        // Each round needs the database in its place first; the dialog handler of the round before
        // has moved it back there.
        ASSERT_TRUE(QFile::rename(database, aside));
        // Cancel in the CD message opens the drive dialog, where the disc comes back.
        m_hooks.answerBoxes({2});
        // The dialog is unloaded without a confirmation, so the paths stay as they are and the
        // load succeeds by finding the file where it first looked.
        m_hooks.onModal("frmCD", [&](Form &dialog) {
            QFile::rename(aside, database);
            dialog.Unload();
        });
        const size_t before = m_hooks.boxes().size();
        Form &window = w.open();
        ASSERT_EQ(m_hooks.boxes().size(), before + 1);
        EXPECT_EQ(m_hooks.boxes().back().style, 17);
        EXPECT_TRUE(m_hooks.boxes().back().text.startsWith("The CD-Rom in the drive is not correct."));
        EXPECT_EQ(shownDocument(window), w.document);
        // Following a link needs a lookup in the database, so this shows that the window works
        // with it after the delayed load.
        EXPECT_EQ(follow(window, 300), QStringList{"frmJump J1.RTF"});
        close(window);
    }
}

} // namespace
