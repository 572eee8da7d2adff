/*
 * Drives the index windows of the sample edition by clicking their buttons and links, and checks
 * which window and document each click leads to. Two tests register hooks that note every listed
 * window in m_opened and unload it at once, so that a click returns with the list already filled.
 * The third plays a whole session as a list of steps, one for each time a modal window takes over.
 * Each test also checks that no message box came up.
 */
#include "indexes/IndexImages.h"
#include "indexes/IndexTables.h"
#include "indexes/IndexVideo.h"
#include "platform/database/widgets/BoundList.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Label.h"
#include "platform/toolkit/Program.h"
#include "startup/Indice.h"
#include "support/AppSupport.h"
#include "tests/indexes/QStringPrinting.h"
#include "tests/reader/viewer/ReaderFixture.h"
#include "tests/harness/ModalWalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace {

class SampleIndexes : public SampleEditionTest
{
protected:
    // The index screen sets the language; windows opened without it need it set here.
    void SetUp() override
    {
        SampleEditionTest::SetUp();
        setEnglishLanguage();
    }

    // Every window shown modally is recorded with its document and closed.
    void recordAndClose(const QStringList &names)
    {
        // The hook captures only this: name belongs to the caller's temporary list, which is gone
        // by the time a window opens.
        for (const QString &name : names)
            m_hooks.onModal(name, [this](Form &form) {
                // The entry is the window name followed by its document, or the name alone where
                // there is none, as with IndexBbl and frmVideo.
                m_opened << describe(form);
                form.Unload();
            });
    }

    UiHooks m_hooks;
    QStringList m_opened;
};

TEST_F(SampleIndexes, TheIndexScreenEntriesOpenTheirWindows)
{
    recordAndClose({"IndexTables", "IndexVideo", "IndexAnim", "IndexImages", "IndexBbl"});
    Form &index = Indice::instance();
    // The clicks follow the order of the expected list, so entry 4 must give IndexTables and entry
    // 8 IndexBbl.
    for (int entry : {4, 5, 6, 7, 8})
        button(index, entry)->click();
    EXPECT_EQ(m_opened, QStringList({"IndexTables IndexTables.RTF", "IndexVideo IndexVideo.RTF",
                                     "IndexAnim IndexAnim.RTF", "IndexImages IndexImages.RTF", "IndexBbl"}));
    EXPECT_FALSE(index.isUnloaded());
    EXPECT_TRUE(m_hooks.boxes().empty());
    index.Unload();
}

TEST_F(SampleIndexes, TheEditionsIndexLinksReachTheirTargets)
{
    recordAndClose({"frmJump", "frmBiblio", "frmImgZoom", "frmVideo"});
    const struct
    {
        // A function rather than a reference, so that the window is fetched only when its case
        // runs, after the previous one was unloaded.
        std::function<Form &()> window;
        int tag;
        const char *opened;
    } cases[] = {
        // 701 has no row; 7011 names the first figure.
        {[]() -> Form & { return IndexImages::instance(); }, 701, "frmImgZoom D0001.RTF"},
        {[]() -> Form & { return IndexImages::instance(); }, 7012, "frmImgZoom D0012E.RTF"},
        {[]() -> Form & { return IndexVideo::instance(); }, 11118, "frmJump L1118.RTF"},
        {[]() -> Form & { return IndexVideo::instance(); }, 8004, "frmVideo"},
        {[]() -> Form & { return IndexTables::instance(); }, 6104, "frmBiblio B0037.RTF"},
        {[]() -> Form & { return IndexTables::instance(); }, 7006, "frmImgZoom D0006.RTF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        // m_opened is shared by the cases; without this the comparison with a single entry would
        // fail from the second case on.
        m_opened.clear();
        Form &window = c.window();
        EXPECT_TRUE(clickHotSpot(*view(window), c.tag));
        EXPECT_EQ(m_opened, QStringList{c.opened});
        window.Unload();
        // Events still queued are handled before the next case fetches its window, which may be of
        // the same class.
        QApplication::processEvents();
    }
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(SampleIndexes, FromTheIndexScreenToAFigureAndToABibliographyEntry)
{
    // A window that gets control back after a nested one closes has a step of its own, which is
    // why Indice stands here three times, and IndexImages and IndexBbl twice.
    const std::vector<ModalStep> steps = {
        {"Indice", [](Form &index) { clickWidget(button(index, 7)); }},   // Figures
        {"IndexImages", [](Form &figures) { ASSERT_TRUE(clickHotSpot(*view(figures), 7003)); }},
        {"frmImgZoom",
         [](Form &zoom) {
             EXPECT_EQ(shownDocument(zoom), "D0003.RTF");
             clickWidget(zoom.findChild<Label *>("cmdT_1"));   // its Exit
         }},
        {"IndexImages", [](Form &figures) { clickWidget(button(figures, 5)); }},
        {"Indice", [](Form &index) { clickWidget(button(index, 8)); }},   // Bibliography
        {"IndexBbl",
         [](Form &search) {
             search.findChild<QLineEdit *>("Text1")->setText("twin,nocturia");
             clickWidget(button(search, 4));   // Find
             auto *list = search.findChild<BoundList *>("DBList1");
             ASSERT_EQ(list->count(), 4);   // BPH007, BPH021, BPH024, BPH039
             // Rows count from 0, so row 1 is the second match, BPH021, whose document B0021.RTF
             // the next step expects.
             list->setCurrentRow(1);
             clickWidget(button(search, 6));   // Open
         }},
        {"frmBiblio",
         [](Form &viewer) {
             EXPECT_EQ(shownDocument(viewer), "B0021.RTF");
             clickWidget(button(viewer, 1));   // its Exit
         }},
        {"IndexBbl", [](Form &search) { clickWidget(button(search, 5)); }},
        {"Indice", [](Form &index) { clickWidget(button(index, 2)); }},   // Exit
    };
    // The result must equal the number of steps, nine here, so a walk that stops early fails even
    // when no check inside a step did.
    EXPECT_EQ(walkModalWindows(steps, [] { Indice::instance().ShowModal(); }), steps.size());
    EXPECT_TRUE(m_hooks.programEnded());
    EXPECT_TRUE(m_hooks.boxes().empty());
}

} // namespace
