/*
 * Drives the reader form while it shows: a test hands over its steps, a UI hook runs them during
 * the modal show, and they click buttons and link tags, then compare the shown document, history
 * slot and reading position. The main reader starts through ShowModal and the child reader through
 * Apri, which differ in the buttons they offer and in what Exit does. The reader is a default
 * instance that keeps its state until it is unloaded, so tests that show it twice unload it in
 * between.
 */
#include "reader/Viewer.h"

#include "platform/hyperview/HyperView.h"
#include "platform/picture/FigureView.h"
#include "platform/toolkit/Label.h"
#include "support/AppSupport.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <functional>

namespace {

// The values are the control indexes that button() takes, so they must follow the form's own
// numbering and cannot be renumbered here. The gaps are indexes these tests don't touch.
enum { Back = 1, Next = 2, Index = 3, Zoom = 4, Exit = 5, Help = 7, PrintFigure = 10 };

// isVisibleTo() tells whether the button would show if the form did, so the answer does not depend
// on the form itself being on screen.
bool shown(Form &form, int index) { return button(form, index)->isVisibleTo(&form); }

// What the buttons of the reading order show: Back, Next, Index.
std::vector<bool> readingButtons(Form &reader) { return {shown(reader, Back), shown(reader, Next), shown(reader, Index)}; }

class ViewerTest : public ReaderTest
{
protected:
    void TearDown() override
    {
        // Some tests end with the reader already unloaded, and instance() would bring up a new one
        // just to unload it. That is why exists() is asked first.
        if (DefaultInstance<Viewer>::exists())
            Viewer::instance().Unload();
        ReaderTest::TearDown();
    }

    // The main reader, as the cover and the index screen open it; the steps run while it shows.
    void asMainReader(const std::function<void(Viewer &)> &steps)
    {
        // The hook keeps steps by reference. That holds because ShowModal runs the hook before
        // asMainReader returns and the caller's function goes out of scope.
        m_hooks.onModal("Viewer", [&](Form &form) { steps(static_cast<Viewer &>(form)); });
        // ChildMode is a global that is true while a child reader shows, so it is put back before
        // the main reader opens.
        ChildMode = false;
        Viewer::instance().ShowModal();
    }

    void asChildReader(const QString &document, const std::function<void(Viewer &)> &steps)
    {
        // ChildMode is not set here: the child test below expects Apri to have turned it on by the
        // time the steps run.
        m_hooks.onModal("Viewer", [&](Form &form) { steps(static_cast<Viewer &>(form)); });
        Viewer::instance().Apri(document);
    }
};

TEST_F(ViewerTest, MainReaderOpensOnTheContentsPage)
{
    asMainReader([](Viewer &reader) {
        EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
        // In the order of readingButtons: Back is hidden because slot 1 has nothing before it,
        // while Next and Index show.
        EXPECT_EQ(readingButtons(reader), (std::vector<bool>{false, true, true}));
        EXPECT_FALSE(shown(reader, Zoom));
        EXPECT_FALSE(shown(reader, PrintFigure));
        EXPECT_FALSE(shown(reader, Help));
        EXPECT_EQ(reader.historyPos(), 1);
        // The history and the reading position keep the name as it was asked for, while
        // shownDocument gives the upper-case name. The two spellings mean the same document.
        EXPECT_EQ(reader.historyAt(1), "Contents.rtf");
        EXPECT_EQ(reader.readingPosition(), "Contents.rtf");
    });
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(ViewerTest, NextWalksTheReadingOrderAndStopsShowingOnTheLastRow)
{
    asMainReader([](Viewer &reader) {
        const struct
        {
            const char *document;
            std::vector<bool> buttons;
        } steps[] = {
            {"C1.RTF", {true, true, true}},
            {"C3.RTF", {true, true, true}},    // reading order is IdTesto's, not the names'
            {"C2.RTF", {true, false, true}},   // the last row
        };
        // Slot 1 already holds the contents page, so the first Next is expected in slot 2. The
        // increment inside the historyPos check comes first, and the historyAt check after it uses
        // the new value.
        int slot = 1;
        for (const auto &s : steps) {
            SCOPED_TRACE(s.document);
            button(reader, Next)->click();
            EXPECT_EQ(shownDocument(reader), s.document);
            EXPECT_EQ(readingButtons(reader), s.buttons);
            EXPECT_EQ(reader.readingPosition(), s.document);
            EXPECT_EQ(reader.historyPos(), ++slot);
            EXPECT_EQ(reader.historyAt(slot), s.document);
        }
    });
}

TEST_F(ViewerTest, BackWalksTheHistoryAndNextCountsFromTheReadingPosition)
{
    asMainReader([](Viewer &reader) {
        button(reader, Next)->click();   // C1
        button(reader, Next)->click();   // C3
        button(reader, Back)->click();
        EXPECT_EQ(shownDocument(reader), "C1.RTF");
        // Back moves the history from slot 3 to slot 2 but leaves the reading position on C3. The
        // next click therefore gives C2, the row after C3, and not C3 again.
        EXPECT_EQ(reader.readingPosition(), "C3.RTF");
        button(reader, Next)->click();
        EXPECT_EQ(shownDocument(reader), "C2.RTF");

        // The last Next started from slot 2, so C2 went into slot 3, where C3 had been. Two steps
        // back are then enough to reach the contents page.
        button(reader, Back)->click();   // slot 2
        button(reader, Back)->click();   // slot 1: "Contents.rtf" reaches CONTENTS.RTF
        EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
        EXPECT_EQ(reader.historyPos(), 1);
        EXPECT_EQ(readingButtons(reader), (std::vector<bool>{false, true, true}));
        // Unlike the Back to C1 above, returning to the contents page also resets the reading
        // position, so the reading order starts over from there.
        EXPECT_EQ(reader.readingPosition(), "Contents.rtf");
    });
}

TEST_F(ViewerTest, TheStepBeyondSlot200StartsTheHistoryAgain)
{
    const struct
    {
        const char *name;
        std::function<void(Viewer &)> forward;
        const char *document;
    } cases[] = {
        {"chapter link", [](Viewer &r) { ASSERT_TRUE(clickHotSpot(*view(r), 102)); }, "C3.RTF"},
        {"Next", [](Viewer &r) { button(r, Next)->click(); }, "C3.RTF"},   // counts from C1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asMainReader([&](Viewer &reader) {
            // The reader opens in slot 1, so 199 clicks fill slots 2 to 200. Following the link
            // again adds a slot each time, even when it leads to the document already shown.
            for (int i = 0; i < Viewer::kHistorySlots - 1; ++i)
                ASSERT_TRUE(clickHotSpot(*view(reader), 100));
            ASSERT_EQ(reader.historyPos(), Viewer::kHistorySlots);
            c.forward(reader);
            // The full history is not shifted by one but begun anew: slot 1 gets the contents
            // page, slot 2 the document of this step, and the later slots are emptied. Back then
            // leads to the contents page and not to the document that was left.
            EXPECT_EQ(reader.historyPos(), 2);
            EXPECT_EQ(reader.historyAt(1), "Contents.rtf");
            EXPECT_EQ(reader.historyAt(2), c.document);
            EXPECT_EQ(reader.historyAt(3), "");
            EXPECT_EQ(reader.historyAt(Viewer::kHistorySlots), "");
            button(reader, Back)->click();
            EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
        });
        // Without this the second case would start with the history of the first and not in slot
        // 1.
        Viewer::instance().Unload();
    }
}

TEST_F(ViewerTest, NextOnTheOnlyRowDoesNothing)
{
    useDatabase(VIEWER_SINGLE_DB);
    asMainReader([](Viewer &reader) {
        // Next shows on opening even though no row follows. The click must then leave document,
        // slot and reading position alone and bring up no message.
        ASSERT_TRUE(shown(reader, Next));
        button(reader, Next)->click();
        EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
        EXPECT_EQ(reader.historyPos(), 1);
        EXPECT_EQ(reader.readingPosition(), "Contents.rtf");
    });
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(ViewerTest, IndexAndExitByMode)
{
    const struct
    {
        const char *name;
        bool child;
        int button;
        bool ended;
        std::vector<QString> shows;
    } cases[] = {
        {"main Exit", false, Exit, true, {"Viewer"}},
        {"child Exit", true, Exit, false, {"Viewer"}},
        {"main Index", false, Index, false, {"Viewer", "Indice"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own hooks, so an ended program or a recorded show from one case does
        // not count in the next.
        UiHooks hooks;
        mapDrive(m_config, m_config.root());
        writeFile("DOC/NOTE.RTF", "{\\rtf1 note}");
        hooks.onModal("Viewer", [&](Form &reader) { button(reader, c.button)->click(); });
        hooks.onModal("Indice", [](Form &) {});
        if (c.child)
            Viewer::instance().Apri("NOTE.RTF");
        else
            Viewer::instance().ShowModal();
        // Exit ends the program only from the main reader; in a child reader it just closes the
        // window.
        EXPECT_EQ(hooks.programEnded(), c.ended);
        EXPECT_EQ(hooks.modalShows(), c.shows);
        // All three ways out unload the reader, so the next case begins with a new one.
        EXPECT_FALSE(DefaultInstance<Viewer>::exists());
    }
}

TEST_F(ViewerTest, ChildReaderShowsItsDocumentWithoutTheReadingButtons)
{
    // The blanks around the name must be dropped before the document is looked up.
    asChildReader("  J1.RTF ", [](Viewer &reader) {
        EXPECT_EQ(shownDocument(reader), "J1.RTF");
        EXPECT_EQ(readingButtons(reader), (std::vector<bool>{false, false, false}));
        EXPECT_TRUE(ChildMode);
        EXPECT_EQ(reader.historyPos(), 1);
    });
}

TEST_F(ViewerTest, AChapterLinkThenBackReturnsWhereTheReaderWas)
{
    asMainReader([](Viewer &reader) {
        button(reader, Next)->click();   // C1
        ASSERT_TRUE(clickHotSpot(*view(reader), 101));
        EXPECT_EQ(shownDocument(reader), "C2.RTF");
        EXPECT_EQ(reader.readingPosition(), "C2.RTF");
        EXPECT_EQ(readingButtons(reader), (std::vector<bool>{true, false, true}));
        button(reader, Back)->click();
        EXPECT_EQ(shownDocument(reader), "C1.RTF");
    });
    // The child reader below must begin with an empty past, not with the slots the main reader
    // filled.
    Viewer::instance().Unload();
    // In a child reader the document that Apri showed is not in the history.
    asChildReader("J1.RTF", [](Viewer &reader) {
        ASSERT_TRUE(clickHotSpot(*view(reader), 102));
        EXPECT_EQ(shownDocument(reader), "C3.RTF");
        EXPECT_TRUE(shown(reader, Back));
        // The link took slot 2, so Back goes to slot 1. That slot holds the contents page even
        // here, which is why J1 does not come back.
        button(reader, Back)->click();
        EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
    });
}

TEST_F(ViewerTest, AChapterThatTestiDoesNotListKeepsTheReadingPosition)
{
    writeDocument("NOTLISTED.RTF", {100});
    asMainReader([](Viewer &reader) {
        button(reader, Next)->click();   // C1
        ASSERT_TRUE(clickHotSpot(*view(reader), 103));
        EXPECT_EQ(shownDocument(reader), "NOTLISTED.RTF");
        // A document outside the reading order has no row to count from, so the position stays on
        // C1 and the next click gives C3, the row after it.
        EXPECT_EQ(reader.readingPosition(), "C1.RTF");
        button(reader, Next)->click();
        EXPECT_EQ(shownDocument(reader), "C3.RTF");
    });
    EXPECT_TRUE(m_hooks.boxes().empty());
}

TEST_F(ViewerTest, FigureLinksFillThePaneUntilTheNextDocumentLoads)
{
    asMainReader([this](Viewer &reader) {
        auto *pane = reader.findChild<FigureView *>("Img");
        // Measured before a figure is open, as the width the text must return to.
        const int fullWidth = view(reader)->width();
        const struct
        {
            int tag;
            const char *file;
        } figures[] = {{200, "S:\\IMG\\P1.PNG"}, {201, "S:\\IMG\\P2.PNG"}, {202, "S:\\IMG\\MISSINGE.PNG"}};
        for (const auto &f : figures) {
            SCOPED_TRACE(f.tag);
            ASSERT_TRUE(clickHotSpot(*view(reader), f.tag));
            EXPECT_EQ(pane->FileName(), f.file);
            EXPECT_FALSE(pane->shownPicture().isNull());
            // The pane's width is taken off once, however many figures follow: the second and
            // third link change the picture without narrowing the text further.
            EXPECT_EQ(view(reader)->width(), fullWidth - pane->width());
            EXPECT_TRUE(shown(reader, Zoom));
            EXPECT_TRUE(shown(reader, PrintFigure));
        }
        // A pop-up leaves the figure; the reader's own load clears it.
        ASSERT_TRUE(clickHotSpot(*view(reader), 300));
        EXPECT_EQ(m_hooks.modalShows().back(), "frmJump");
        EXPECT_EQ(pane->FileName(), "S:\\IMG\\MISSINGE.PNG");
        button(reader, Next)->click();
        EXPECT_EQ(pane->FileName(), "");
        EXPECT_EQ(view(reader)->width(), fullWidth);
        EXPECT_FALSE(shown(reader, Zoom));
        EXPECT_FALSE(shown(reader, PrintFigure));
    });
}

TEST_F(ViewerTest, TheLinkWindowsOpenOverTheReader)
{
    asMainReader([this](Viewer &reader) {
        for (int tag : {11118, 300, 301, 302})
            ASSERT_TRUE(clickHotSpot(*view(reader), tag));
        // Tag 11118 opens foreword and tag 300 opens frmJump; tags 301 and 302 add no entry to the
        // list. None of the four replaces the reader's own document.
        EXPECT_EQ(m_hooks.modalShows(), (std::vector<QString>{"Viewer", "foreword", "frmJump"}));
        EXPECT_EQ(shownDocument(reader), "CONTENTS.RTF");
    });
}

} // namespace
