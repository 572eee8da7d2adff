/*
 * Opens the popup windows on the sample content instead of documents written by the test. Each
 * window is driven by a handler registered before it opens, which must also close it; what the
 * handlers and hooks gathered is checked once the opening calls return.
 */
#include "tests/reader/popups/PopupFixture.h"

#include "platform/hyperview/HyperView.h"
#include "platform/shell/ShellExecute.h"
#include "platform/toolkit/Label.h"
#include "reader/foreword.h"
#include "reader/frmBiblio.h"
#include "reader/frmJump.h"
#include "support/AppSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The windows on the sample edition that the build lays out.
class SampleEdition : public PopupTest
{
protected:
    void SetUp() override
    {
        // Must come first: the base writes its own drives.ini and PathMdb, which the lines below
        // replace. The document paths it sets on S: stay, and now lead into the sample folder.
        PopupTest::SetUp();
        QFile drives(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write("[Drives]\nS=" MIRVA_BINARY_DIR "/content/sample\n");
        // A private copy: the viewer opens its database exclusively, and other tests read the
        // edition's own file at the same time.
        const QString mdb = m_config.root() + "/MDB/";
        // QFile::copy does not create the target folder.
        QDir().mkpath(mdb);
        ASSERT_TRUE(QFile::copy(MIRVA_BINARY_DIR "/content/sample/MDB/GAD.Mdb", mdb + "GAD.Mdb"));
        PathMdb = mdb;
    }
};

TEST_F(SampleEdition, PopupAndForewordShowTheirDocuments)
{
    m_hooks.onModal("frmJump", [&](Form &f) {
        showNow(f);
        EXPECT_TRUE(view(f)->isEnabled());
        EXPECT_GT(view(f)->DocHeight(), 0);
        EXPECT_FALSE(view(f)->document()->isEmpty());
        f.Unload();
    });
    m_hooks.onModal("foreword", [&](Form &f) {
        showNow(f);
        EXPECT_TRUE(view(f)->isEnabled());
        EXPECT_TRUE(view(f)->FileName().endsWith("L1118.RTF", Qt::CaseInsensitive));
        f.Unload();
    });
    frmJump::instance().Apri("L1130.RTF");
    foreword::instance().Apri();
    EXPECT_EQ(m_hooks.modalShows(), (std::vector<QString>{"frmJump", "foreword"}));
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(SampleEdition, GroupPagedThroughHandsEachFullTextToTheShell)
{
    std::vector<QString> opened;
    // Records the file name and reports success without launching anything.
    setShellExecuteHook([&](const ShellRequest &r) {
        opened.push_back(QFileInfo(r.target).fileName());
        return ShellResult::kSuccess;
    });
    std::vector<QString> entries;
    m_hooks.onModal("frmBiblio", [&](Form &f) {
        for (;;) {
            entries.push_back(QFileInfo(view(f)->FileName()).fileName());
            // Clicked on every entry, whether or not the button shows, so an entry without a full
            // text must add nothing: 12 entries give only 4 files.
            button(f, 3)->click();   // "Full Text", when it is there
            if (!button(f, 5)->isVisibleTo(&f))
                break;
            button(f, 5)->click();
        }
        button(f, 1)->click();
    });
    frmBiblio::instance().ApriForm("6101", 2);
    // The hook refers to a local vector, so it is removed before that goes out of scope.
    setShellExecuteHook({});
    for (const UiHooks::Box &box : m_hooks.boxes())
        ADD_FAILURE() << box.text.toStdString();
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_EQ(entries.front(), "B0001.RTF");
    EXPECT_EQ(entries.back(), "B0012.RTF");
    EXPECT_EQ(opened, (std::vector<QString>{"B0003.PDF", "B0006.PDF", "B0009.PDF", "B0012.PDF"}));
}
