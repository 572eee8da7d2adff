/*
 * Sends synthetic mouse and key events to a shown HyperView and calls its property setters, then
 * checks the signals, cursor shapes, selections and texts that result. Most event tests start from
 * a ShownView, whose constructor loads kDocument with two hot spots, tags 1130 and -4. A test asks
 * pointOver for a viewport point, sends events there, and reads htag() inside the Click handler,
 * since the tag is state of the view and not an argument of the signal. QApplication::sendEvent
 * delivers at once, so results can be checked on the next line.
 */
#include "platform/hyperview/HyperView.h"
#include "platform/hyperview/HyperViewLibrary.h"

#include "platform/base/RuntimeError.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The adjacent literals join into one RTF text. The first link wraps its text in a colour group
// and the second does not; "middle" lies between them outside both links, which gives the click
// test a place without a tag.
const QByteArray kDocument =
    R"({\rtf1{\colortbl;\red0\green0\blue255;}Plain start. )"
    R"({\field{\*\fldinst HYPERLINK "1130"}{\fldrslt{\cf1 Fig. 3}}} middle )"
    R"({\field{\*\fldinst HYPERLINK "-4"}{\fldrslt second}}\par end\par})";

struct ShownView {
    HyperView view;
    ShownView()
    {
        // Size, show and load come before processEvents so that the text is laid out in the
        // visible viewport by the time pointOver asks for positions.
        view.resize(500, 300);
        view.show();
        view.loadRtf(kDocument);
        QApplication::processEvents();
    }

    // The viewport point over the middle of a text.
    QPoint pointOver(const QString &text)
    {
        // The text must occur in the document; its first occurrence is used. For "Fig. 3" starting
        // at s the selection runs from s to s + 6, so the cursor lands at s + 3, well inside the
        // link and not on its edge.
        QTextCursor c = view.document()->find(text);
        c.setPosition((c.selectionStart() + c.selectionEnd()) / 2);
        return view.cursorRect(c).center();
    }

    void click(const QPoint &p)
    {
        // The two events differ in their last button argument: it is the state after the event, so
        // the left button is still down on the press and no longer down on the release.
        QMouseEvent press(QEvent::MouseButtonPress, p, view.viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, view.viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
        QApplication::sendEvent(view.viewport(), &release);
    }
};

} // namespace

TEST(HyperViewClick, RaisesClickWithTheTagOfTheHotSpotUnderThePointer)
{
    ShownView v;
    std::vector<long> tags;
    // The tag is stored while the signal runs, because the next click changes what htag() returns.
    QObject::connect(&v.view, &HyperView::Click, [&] { tags.push_back(v.view.htag()); });
    v.click(v.pointOver("Fig. 3"));
    v.click(v.pointOver("middle"));
    v.click(v.pointOver("second"));
    // The 0 in the middle shows that a click on plain text still raises Click, with tag 0 in place
    // of the previous 1130.
    EXPECT_EQ(tags, (std::vector<long>{1130, 0, -4}));
}

TEST(HyperViewClick, DisabledViewTakesNoClicks)
{
    ShownView v;
    int clicks = 0;
    QObject::connect(&v.view, &HyperView::Click, [&] { ++clicks; });
    v.view.setEnabled(false);
    // The point lies over a real hot spot, so a count of 0 comes from the disabled state and not
    // from a miss.
    const QPoint p = v.pointOver("Fig. 3");
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.view.viewport(), &press);   // what the application would not even deliver
    QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v.view.viewport(), &release);
    EXPECT_EQ(clicks, 0);
}

TEST(HyperViewPointer, HotSpotsShowTheChosenPointer)
{
    ShownView v;
    const QPoint over = v.pointOver("Fig. 3");
    // No button is held, so this is a plain hover. The same event object is sent again below,
    // after the pointer number has changed.
    QMouseEvent move(QEvent::MouseMove, over, v.view.viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(v.view.viewport(), &move);
    EXPECT_EQ(v.view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    v.view.setMouseHPointer(11);
    QApplication::sendEvent(v.view.viewport(), &move);
    EXPECT_EQ(v.view.viewport()->cursor().shape(), Qt::WaitCursor);
}

TEST(HyperViewKeys, TabIsReportedAndFindHtagWalksTheHotSpots)
{
    ShownView v;
    std::vector<int> keys;
    QObject::connect(&v.view, &HyperView::KeyPress, [&](int k) { keys.push_back(k); });
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(&v.view, &tab);
    // The signal carries the character code 9 of a tab, not the value of Qt::Key_Tab.
    EXPECT_EQ(keys, std::vector<int>{9});

    // Each call selects the hot spot it finds, so the order of these calls matters: the next
    // search starts from that selection.
    EXPECT_EQ(FIND_HTAG(v.view, 5, 1), 1130);
    EXPECT_EQ(v.view.textCursor().selectedText(), "Fig. 3");
    EXPECT_EQ(FIND_HTAG(v.view, 5, 1), -4);
    EXPECT_EQ(FIND_HTAG(v.view, 5, 1), 1130);   // wraps round

    // Return acts on the selected hot spot. The last search wrapped round to 1130, so that is the
    // tag the click must report.
    long clicked = 0;
    QObject::connect(&v.view, &HyperView::Click, [&] { clicked = v.view.htag(); });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&v.view, &enter);
    EXPECT_EQ(clicked, 1130);
}

TEST(HyperViewLoad, FileLoadShowsTheFileAndReportsUnreadableOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("L1115.RTF");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kDocument);
    f.close();

    HyperView view;
    view.setFileName(path);
    view.setDataType(3);
    // The assignment itself starts the load, so the name and the data type have to be set before
    // it.
    view.setFileLoad(2);
    EXPECT_EQ(view.FileLoad(), 0);
    EXPECT_TRUE(view.document()->toPlainText().startsWith("Plain start."));
    EXPECT_EQ(view.hotSpots().size(), 2u);
    EXPECT_EQ(HV_TABLESTATUS(view, 1), 0);

    view.setFileName(dir.filePath("missing.rtf"));
    try {
        view.setFileLoad(2);
        FAIL() << "no error for a missing file";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number(), 53);
    }
    // The failed load leaves a non-zero status behind besides throwing, so a caller can notice it
    // either way.
    EXPECT_NE(view.FileLoad(), 0);
    EXPECT_TRUE(view.document()->toPlainText().startsWith("Plain start."));   // the old document stays

    EXPECT_EQ(view.ClearAll(), 0);
    EXPECT_TRUE(view.document()->isEmpty());
    EXPECT_TRUE(view.hotSpots().empty());
}

// The view takes a reading from any reader: a document built here, not read from RTF.
TEST(HyperViewLoad, AnInstalledReadingKeepsItsHotSpots)
{
    // Tag 7 covers positions 4 to 7: "one " fills 0 to 3, so "two" begins at 4 and ends before 7.
    // The text inserted below must agree with this range.
    ReadDocument reading{std::make_unique<QTextDocument>(), {{7, 4, 7}}};
    QTextCursor c(reading.document.get());
    c.insertText("one ");
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref("7");
    c.insertText("two", anchor);
    // The empty format is passed explicitly; without it the cursor would go on writing in the
    // anchor's format.
    c.insertText(" three", QTextCharFormat());

    ShownView v;
    v.view.install(std::move(reading));
    EXPECT_EQ(v.view.document()->toPlainText(), "one two three");
    ASSERT_EQ(v.view.hotSpots().size(), 1u);
    EXPECT_EQ(FIND_HTAG(v.view, 5, 1), 7);
    EXPECT_EQ(v.view.textCursor().selectedText(), "two");
    std::vector<long> tags;
    QObject::connect(&v.view, &HyperView::Click, [&] { tags.push_back(v.view.htag()); });
    v.click(v.pointOver("two"));
    v.click(v.pointOver("three"));
    EXPECT_EQ(tags, (std::vector<long>{7, 0}));
}

TEST(HyperViewMembers, WrapWidthDocHeightSelectionAndValues)
{
    HyperView view;
    view.resize(600, 400);
    view.loadRtf(R"({\rtf1 )" + QByteArray("word ").repeated(200) + "}");
    view.setWrapWidth(3000);   // 200 pixels
    const long narrow = view.DocHeight();
    view.setWrapWidth(9000);
    const long wide = view.DocHeight();
    // 9000 twips at 15 to a pixel are 600 pixels, three times the narrow width. About a third of
    // the lines remain, and the factor 2 leaves room for uneven breaks.
    EXPECT_GT(narrow, wide * 2);

    view.setSelStart(5);
    // The length is far beyond the text and must be cut to what follows position 5.
    // characterCount() includes the final paragraph separator, hence the extra -1 below.
    view.setSelLength(30000000);
    EXPECT_EQ(view.SelStart(), 5);
    EXPECT_EQ(view.SelLength(), view.document()->characterCount() - 1 - 5);
    view.setSelect(false);
    EXPECT_EQ(view.SelLength(), 0);

    // Values are kept per parameter name: "c:d" has none yet and reads as empty, and going back to
    // "a:b" finds its "1" again.
    view.setExtObjParam("a:b");
    view.setExtObjValue("1");
    view.setExtObjParam("c:d");
    EXPECT_EQ(view.ExtObjValue(), "");
    view.setExtObjParam("a:b");
    EXPECT_EQ(view.ExtObjValue(), "1");

    view.setWidth(4500);
    EXPECT_EQ(view.width(), 300);
    // Width() answers in twips and Qt's own width() in pixels: 4500 / 15 = 300.
    EXPECT_EQ(view.Width(), 4500);
}
