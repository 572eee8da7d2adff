/*
 * Reads small RTF texts with RtfReader::read and checks the QTextDocument and hot spots that come
 * back: characters, formats, tables, paragraph boxes, notes, pictures and list labels. Most tests
 * loop over a table of named cases, and SCOPED_TRACE puts the case's name into a failure message.
 * Lengths in RTF are twips and in the document pixels, 15 twips to one, which explains most of the
 * expected numbers. Tables are reached through the child frames of the root frame, and bordered
 * paragraphs arrive there as tables of one cell. The ReadDocument owns the document, so it has to
 * outlive the cursors, cells and frames taken from it.
 */
#include "platform/hyperview/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <array>

namespace {

// The characters as stored: no-break spaces and line separators kept.
QString plainText(const QByteArray &rtf)
{
    // toPlainText would turn a no-break space into a space and a line separator into a line end,
    // which would hide the differences the character cases look for. The returned string is
    // independent of the temporary document.
    return RtfReader::read(rtf).document->toRawText();
}

// The character format at the first occurrence of a text.
QTextCharFormat formatOf(const ReadDocument &doc, const QString &text)
{
    // The search takes the first occurrence, so a test has to pick a text that does not appear
    // earlier in its document.
    QTextCursor c = doc.document->find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    // A cursor reports the format of the character before it. One step past the start therefore
    // reads the first character of the match; at the start itself it would read the character in
    // front.
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

// The expected tags stand in document order, and an empty list means that the link must not become
// a hot spot.
struct HotSpotCase {
    const char *name;
    QByteArray rtf;
    std::vector<int> tags;
};

} // namespace

TEST(RtfReaderHotSpots, OnlyWholeNumberTargetsAreHotSpots)
{
    // The target is a quoted whole number with an optional sign. The text after the \o switch is a
    // tip and is passed over, so "7" is found behind it. 4294967296 is 2 to the power of 32 and
    // does not fit an int, so it is refused rather than cut to 0. A link with an empty result has
    // no text to click and gives no hot spot.
    const HotSpotCase cases[] = {
        {"tag", R"({\rtf1{\field{\*\fldinst HYPERLINK "1130"}{\fldrslt Fig. 3}}})", {1130}},
        {"inner group", R"({\rtf1{\field{\*\fldinst{HYPERLINK "10001"}}{\fldrslt{\ul\cf2 see}}}})", {10001}},
        {"location switch", R"({\rtf1{\field{\*\fldinst HYPERLINK \\l "42"}{\fldrslt a}}})", {42}},
        {"tip before target", R"({\rtf1{\field{\*\fldinst HYPERLINK \\o "tip" "7"}{\fldrslt a}}})", {7}},
        {"signed", R"({\rtf1{\field{\*\fldinst HYPERLINK "-7"}{\fldrslt a}}})", {-7}},
        {"plus", R"({\rtf1{\field{\*\fldinst HYPERLINK "+12"}{\fldrslt a}}})", {12}},
        {"letters", R"({\rtf1{\field{\*\fldinst HYPERLINK "12a"}{\fldrslt a}}})", {}},
        {"address", R"({\rtf1{\field{\*\fldinst HYPERLINK "http://x.org"}{\fldrslt a}}})", {}},
        {"beyond 32 bits", R"({\rtf1{\field{\*\fldinst HYPERLINK "4294967296"}{\fldrslt a}}})", {}},
        {"other field", R"({\rtf1{\field{\*\fldinst PAGE}{\fldrslt 3}}})", {}},
        {"empty result", R"({\rtf1{\field{\*\fldinst HYPERLINK "5"}{\fldrslt }}})", {}},
        {"two in order", R"({\rtf1 a{\field{\*\fldinst HYPERLINK "2"}{\fldrslt x}} b{\field{\*\fldinst HYPERLINK "1"}{\fldrslt y}}})", {2, 1}},
    };
    for (const HotSpotCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfReader::read(c.rtf).hotSpotTags(), c.tags);
    }
}

TEST(RtfReaderHotSpots, ResultKeepsItsOwnFormattingAndIsAnAnchor)
{
    // The colour and the bold face stand in a group inside the link's result, so the anchor has to
    // be added to that format and not replace it. The colour table starts with an empty entry 0,
    // which makes blue entry 1.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1{\colortbl;\red0\green0\blue255;}Before {\field{\*\fldinst HYPERLINK "1130"}{\fldrslt{\cf1\b Fig. 3}}} after})");
    ASSERT_EQ(doc.hotSpots.size(), 1u);
    EXPECT_EQ(doc.hotSpotText(doc.hotSpots[0]), "Fig. 3");
    const QTextCharFormat f = formatOf(doc, "Fig. 3");
    EXPECT_TRUE(f.isAnchor());
    EXPECT_EQ(f.anchorHref(), "1130");
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    // The anchor has to end with the field; text written after it goes back to the surrounding
    // format.
    EXPECT_FALSE(formatOf(doc, "after").isAnchor());
    EXPECT_EQ(doc.document->toPlainText(), "Before Fig. 3 after");
}

TEST(RtfReaderCharacters, EscapesCodePagesAndUnicode)
{
    const struct {
        const char *name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"hex in ansi", R"({\rtf1\ansi Gu\'e9rin})", u"Guérin"_qs},
        {"ansicpg 1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", u"При"_qs},
        {"font charset over ansicpg", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f1\fcharset161 Arial;}}\f1 \'e1})", u"α"_qs},
        {"double-byte code page", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0})", u"あ"_qs},
        {"mac japanese", R"({\rtf1\mac\ansicpg10001{\fonttbl\f0\fcharset77 Helvetica;\f1\fcharset78 Hira;}\f0 \'a9\f1 \'82\'a0})",
         u"©あ"_qs},
        {"hebrew, held back by iconv", R"({\rtf1\ansi\ansicpg1255 \'f9\'ec})", u"של"_qs},
        {"symbol font", R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\f3 a}b})", u"αb"_qs},
        {"unicode skips one", R"({\rtf1 \u916?x})", u"Δx"_qs},
        {"uc2 skips two", R"({\rtf1\uc2 \u916\'3f\'3fx})", u"Δx"_qs},
        {"uc0 skips none", R"({\rtf1\uc0 \u916 x})", u"Δx"_qs},
        {"negative unicode", R"({\rtf1 \u-3913?})", QString(QChar(0xF0B7))},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", u"😀"_qs},
        {"skip ends at group", R"({\rtf1\uc3 {\u916}xy})", u"Δxy"_qs},
        {"specials", R"({\rtf1 a\emdash b\endash c\bullet\lquote\rquote\ldblquote\rdblquote\~d})",
         u"a—b–c•‘’“”\u00a0d"_qs},
        {"escaped braces", R"({\rtf1 \{x\}\\})", u"{x}\\"_qs},
        {"tab and line", R"({\rtf1 a\tab b\line c})", u"a\tb\u2028c"_qs},
        {"hidden text", R"({\rtf1 a{\v secret}b\v c\v0 d})", u"abd"_qs},
        {"line ends are not text", "{\\rtf1 a\r\nb\nc}", u"abc"_qs},
        {"info and headers skipped", R"({\rtf1{\info{\title T}}{\header H}{\*\unknown U}body})", u"body"_qs},
        {"unknown word keeps text", R"({\rtf1 \foo a\bar7 b})", u"ab"_qs},
        {"star inside a group is not a destination", R"({\rtf1{\b\*\cs7 kept}})", u"kept"_qs},
        {"list text as written", R"({\rtf1{\pntext 1.\tab}Item})", u"1.\tItem"_qs},
        {"starred field result", R"({\rtf1{\field{\*\fldinst PAGE}{\*\fldrslt 3}}})", u"3"_qs},
        {"generator skipped unstarred", R"({\rtf1{\generator Writer 1.0;}body})", u"body"_qs},
        {"control byte in double-byte text", "{\\rtf1\\ansicpg932 \\'82\\'a0\x01}", u"\u3042 "_qs},
        {"shppict over nonshppict", R"({\rtf1 a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b})",
         u"a\ufffcb"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainText(c.rtf), c.text);
    }
}

TEST(RtfReaderFormatting, CharacterAndParagraphProperties)
{
    // Each property sits in a group of its own around one word, so it must end at the closing
    // brace and not reach the next word. \plain then resets the character format for the rest of
    // the paragraph, and \pard resets the paragraph format for the second one.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss Arial;}}{\colortbl;\red192\green0\blue0;\red0\green128\blue0;})"
        R"(\pard\qc\li720\sb240 {\b bold}{\i italic}{\ul under}{\uldb double}{\strike gone}{\super up}{\sub down})"
        R"({\f1\fs32 big}{\cf1\cb2 red}\plain plain\par \pard\qj last\par})");
    EXPECT_EQ(formatOf(doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, "italic").fontItalic());
    EXPECT_EQ(formatOf(doc, "under").underlineStyle(), QTextCharFormat::SingleUnderline);
    // A double underline is shown as a single one.
    EXPECT_EQ(formatOf(doc, "double").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(formatOf(doc, "gone").fontStrikeOut());
    EXPECT_EQ(formatOf(doc, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(doc, "down").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(doc, "big").fontFamilies().toStringList(), QStringList{"Arial"});
    // \fs counts half points: 32 / 2 = 16.
    EXPECT_EQ(formatOf(doc, "big").fontPointSize(), 16.0);
    EXPECT_EQ(formatOf(doc, "red").foreground().color(), QColor(192, 0, 0));
    EXPECT_EQ(formatOf(doc, "red").background().color(), QColor(0, 128, 0));
    const QTextCharFormat plain = formatOf(doc, "plain");
    // After \plain the text is back at 12 points and in the first font of the table, although it
    // names neither a size nor a font.
    EXPECT_NE(plain.fontWeight(), QFont::Bold);
    EXPECT_EQ(plain.fontPointSize(), 12.0);
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Times New Roman"});

    const QTextBlock first = doc.document->begin();
    // The mask drops the vertical flags, which share the same value as the horizontal ones.
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // \li720 is 720 / 15 = 48 pixels, and \sb240 on the next line is 16.
    EXPECT_EQ(first.blockFormat().leftMargin(), 48.0);
    EXPECT_EQ(first.blockFormat().topMargin(), 16.0);
    EXPECT_EQ(first.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
}

TEST(RtfReaderFormatting, StyleSheetStylesApplyWhereNamed)
{
    // The paragraphs carry no \b or \fs of their own, so the bold face and the 16 points of
    // "Title" can come from the style sheet alone. \s0 must not inherit them from the paragraph
    // before.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1{\stylesheet{\s0 Normal;}{\s1\b\fs32 heading 1;}}\pard\plain\s1 Title\par\pard\plain\s0 Body\par})");
    EXPECT_EQ(formatOf(doc, "Title").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(doc, "Title").fontPointSize(), 16.0);
    EXPECT_NE(formatOf(doc, "Body").fontWeight(), QFont::Bold);
}

TEST(RtfReaderTables, RowsCellsMergesAndBorders)
{
    // In the first row \clmgf and \clmrg join the first two cells, and the third cell starts a
    // vertical merge that \clvmrg continues in the second row. Cells merged away still have their
    // \cell in the text, so it has to be counted for C to land in the third column.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1 Before\par)"
        R"(\trowd\clbrdrt\brdrs\brdrw30\clmgf\cellx2000\clmrg\cellx4000\clvmgf\cellx6000)"
        R"(\pard\intbl A\cell\cell C\cell\row)"
        R"(\trowd\cellx2000\cellx4000\clvmrg\cellx6000)"
        R"(\pard\intbl D\cell E\cell\cell\row)"
        R"(\pard After\par})");
    QList<QTextFrame *> frames = doc.document->rootFrame()->childFrames();
    // The table must be the one child of the root frame; the paragraphs before and after it are
    // not frames.
    ASSERT_EQ(frames.size(), 1);
    auto *table = qobject_cast<QTextTable *>(frames[0]);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    // \brdrw30 is 30 / 15 = 2 pixels.
    EXPECT_EQ(table->cellAt(0, 0).format().toTableCellFormat().topBorder(), 2.0);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "A");
    // The horizontal merge belongs to the first row, so E still stands in column 1 of the second.
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "E");
    const QString text = doc.document->toPlainText();
    EXPECT_TRUE(text.startsWith("Before")) << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith("After")) << text.toStdString();
}

// Row and column give the top left corner of the cell in the shared grid, and the spans count grid
// positions, not cells as written in the RTF.
struct GridCell {
    int row, column, rowSpan, columnSpan;
    QString text;
};

struct GridCase {
    const char *name;
    QByteArray rows;
    std::vector<int> boundaries;   // the grid's right boundaries, twips
    std::vector<GridCell> cells;
    QString text;                  // the table's text in reading order
};

// Rows with different cell boundaries share one grid of every boundary of the table.
TEST(RtfReaderTables, RowsShareOneColumnGrid)
{
    // In the first case the boundaries 3000, 6000 and 2000, 4000, 6000 unite to a grid of 2000,
    // 3000, 4000, 6000. A ends at 3000 and covers two grid columns, B covers the other two; in the
    // next row D reaches from 2000 to 4000, again two columns. In the third case 3010 and 5995 lie
    // less than 15 twips from 3000 and 6000 and add no columns; the boundaries of the first row
    // stand.
    const std::vector<GridCase> cases = {
        {"boundaries added by a later row",
         R"(\trowd\cellx3000\cellx6000\pard\intbl A\cell B\cell\row)"
         R"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl C\cell D\cell E\cell\row)",
         {2000, 3000, 4000, 6000},
         {{0, 0, 1, 2, "A"}, {0, 2, 1, 2, "B"}, {1, 0, 1, 1, "C"}, {1, 1, 1, 2, "D"}, {1, 3, 1, 1, "E"}},
         "ABCDE"},
        {"a later row with fewer boundaries",
         R"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl C\cell D\cell E\cell\row)"
         R"(\trowd\cellx3000\cellx6000\pard\intbl A\cell B\cell\row)",
         {2000, 3000, 4000, 6000},
         {{0, 0, 1, 1, "C"}, {0, 1, 1, 2, "D"}, {0, 3, 1, 1, "E"}, {1, 0, 1, 2, "A"}, {1, 2, 1, 2, "B"}},
         "CDEAB"},
        {"boundaries a pixel apart are one",
         R"(\trowd\cellx3000\cellx6000\pard\intbl A\cell B\cell\row)"
         R"(\trowd\cellx3010\cellx5995\pard\intbl C\cell D\cell\row)",
         {3000, 6000},
         {{0, 0, 1, 1, "A"}, {0, 1, 1, 1, "B"}, {1, 0, 1, 1, "C"}, {1, 1, 1, 1, "D"}},
         "ABCD"},
        {"a split vertically merged cell keeps its rows",
         R"(\trowd\clvmgf\cellx3000\cellx6000\pard\intbl A\cell B\cell\row)"
         R"(\trowd\clvmrg\cellx3000\cellx6000\pard\intbl\cell C\cell\row)"
         R"(\trowd\cellx1000\cellx3000\cellx6000\pard\intbl D\cell E\cell F\cell\row)",
         {1000, 3000, 6000},
         {{0, 0, 2, 2, "A"}, {1, 2, 1, 1, "C"}, {2, 0, 1, 1, "D"}, {2, 1, 1, 1, "E"}, {2, 2, 1, 1, "F"}},
         "ABCDEF"},
        {"horizontal merge over grid columns",
         R"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl A\cell B\cell C\cell\row)"
         R"(\trowd\clmgf\cellx3000\clmrg\cellx6000\pard\intbl D\cell\cell\row)",
         {2000, 3000, 4000, 6000},
         {{0, 1, 1, 2, "B"}, {1, 0, 1, 4, "D"}},
         "ABCD"},
    };
    for (const GridCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadDocument doc = RtfReader::read("{\\rtf1 " + c.rows + "\\pard After\\par}");
        auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->columns(), int(c.boundaries.size()));
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        ASSERT_EQ(widths.size(), qsizetype(c.boundaries.size()));
        // Constraints are widths and not positions, so each is the distance to the boundary before
        // it, the first one measured from 0: (3000 - 2000) / 15 is 66.67 pixels.
        for (size_t i = 0; i < c.boundaries.size(); ++i)
            EXPECT_DOUBLE_EQ(widths[i].rawValue(), (c.boundaries[i] - (i ? c.boundaries[i - 1] : 0)) / 15.0) << i;
        for (const GridCell &g : c.cells) {
            // Inside a merged area cellAt returns the cell that covers the position. Checking its
            // row and column as well proves that the cell starts here and does not merely reach
            // this far.
            const QTextTableCell cell = table->cellAt(g.row, g.column);
            EXPECT_EQ(cell.row(), g.row) << g.text.toStdString();
            EXPECT_EQ(cell.column(), g.column) << g.text.toStdString();
            EXPECT_EQ(cell.rowSpan(), g.rowSpan) << g.text.toStdString();
            EXPECT_EQ(cell.columnSpan(), g.columnSpan) << g.text.toStdString();
            QTextCursor text = cell.firstCursorPosition();
            // The whole content of the cell is selected, so stray text or an extra paragraph in it
            // fails the comparison.
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            EXPECT_EQ(text.selectedText(), g.text);
        }
        QString shown = doc.document->toPlainText();
        // Cell and paragraph ends appear as white space; without them the order of the texts is
        // left to compare, and "After" proves that the text behind the table is still outside it.
        shown.remove(QRegularExpression("\\s"));
        EXPECT_EQ(shown, c.text + "After");
    }
}

// A width of 0 stands for a side that is not drawn; its style is then not compared.
struct BoxSide {
    double width;   // pixels; 0 none
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
};

// The sides describe the first box alone. Cases that expect no box leave them at their default,
// and the loop does not look at them.
struct BoxCase {
    const char *name;
    QByteArray body;
    std::vector<QStringList> boxes;              // each box's paragraphs
    std::array<BoxSide, 4> sides = {};           // of the first box: top, left, bottom, right
};

// Paragraphs with a border are drawn in a box; consecutive ones with the same border share it.
TEST(RtfReaderParagraphBorders, BorderedParagraphsAreBoxed)
{
    using S = QTextFrameFormat::BorderStyle;
    // A border without \brdrw is 1 pixel wide. \brdrw30 gives 2 and \brdrw45 gives 3, while a
    // double line of 15 twips is expected at 3 pixels and not 1. A line style belongs to the side
    // named last: in \brdrr\brdrbtw\brdrs it goes to the line between paragraphs, so the four
    // outer sides have no style and no box appears. In the same way the style and width after
    // \pgbrdrt go to the page, and B stays in the box of A.
    const std::vector<BoxCase> cases = {
        {"one side", R"(\pard\brdrb\brdrs\brdrw30 A\par\pard After\par)", {{"A"}},
         {{{0}, {0}, {2.0}, {0}}}},
        {"a box shared by paragraphs", R"(\pard\box\brdrdb\brdrw15 A\par B\par\pard After\par)", {{"A", "B"}},
         {{{3.0, S::BorderStyle_Double}, {3.0, S::BorderStyle_Double}, {3.0, S::BorderStyle_Double}, {3.0, S::BorderStyle_Double}}}},
        {"a new border starts a new box",
         R"(\pard\brdrt\brdrs A\par\pard\brdrt\brdrdot B\par\pard After\par)", {{"A"}, {"B"}},
         {{{1.0}, {0}, {0}, {0}}}},
        {"a border from the style sheet", R"({\stylesheet{\s1\brdrl\brdrdash\brdrw45 Boxed;}}\pard\s1 A\par\pard After\par)",
         {{"A"}}, {{{0}, {3.0, S::BorderStyle_Dashed}, {0}, {0}}}},
        {"sides without a line style are not drawn", R"(\pard\brdrt\brdrl\brdrb\brdrr\brdrbtw\brdrs A\par\pard After\par)",
         {}},
        {"a box that ends the document", R"(\pard\box\brdrs A\par After\par)", {{"A", "After"}},
         {{{1.0}, {1.0}, {1.0}, {1.0}}}},
        {"page borders leave the paragraph's alone",
         R"(\pard\brdrb\brdrs A\par\pgbrdrt\brdrdb\brdrw60 B\par\pard After\par)", {{"A", "B"}},
         {{{0}, {0}, {1.0}, {0}}}},
        {"no border after brdrnone", R"(\pard\brdrb\brdrs\brdrnone A\par\pard After\par)", {}},
        {"borders end at a table", R"(\pard\brdrb\brdrs A\par\trowd\cellx2000\pard\intbl\brdrb\brdrs C\cell\row\pard After\par)",
         {{"A"}}, {{{0}, {0}, {1.0}, {0}}}},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadDocument doc = RtfReader::read("{\\rtf1 " + c.body + "}");
        std::vector<QStringList> boxes;
        QTextTable *first = nullptr;
        for (QTextFrame *frame : doc.document->rootFrame()->childFrames()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            // A box is recognised as a table of one cell without column constraints. The last
            // condition is needed because a real table can have one cell too, as in the case with
            // \cellx2000; its boundary gives it a constraint.
            if (!table || table->columns() != 1 || table->rows() != 1 || table->format().columnWidthConstraints().size())
                continue;   // a table of the document's own
            first = first ? first : table;
            const QTextTableCell cell = table->cellAt(0, 0);
            QStringList blocks;
            // Blocks of a document follow each other without regard to cells, so the walk has to
            // stop at the last block of this cell or it would go on into the text after the box.
            for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                blocks << b.text();
                if (b == cell.lastCursorPosition().block())
                    break;
            }
            boxes.push_back(blocks);
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(doc.document->toPlainText().trimmed().endsWith("After"));
        // Without a box there are no sides to check; the list of boxes was already compared above.
        if (!first)
            continue;
        const QTextTableCellFormat f = first->cellAt(0, 0).format().toTableCellFormat();
        // The order top, left, bottom, right has to match that of the expected sides, since both
        // are read with the same index.
        const double widths[] = {f.topBorder(), f.leftBorder(), f.bottomBorder(), f.rightBorder()};
        const S styles[] = {f.topBorderStyle(), f.leftBorderStyle(), f.bottomBorderStyle(), f.rightBorderStyle()};
        for (int side = 0; side < 4; ++side) {
            EXPECT_DOUBLE_EQ(widths[side], c.sides[side].width) << side;
            if (c.sides[side].width > 0) {
                EXPECT_EQ(styles[side], c.sides[side].style) << side;
            }
        }
    }
}

TEST(RtfReaderTables, NestedRowsAreFlattenedIntoTheOuterCell)
{
    // The nested row sits in the first cell of the outer row. Its cells become text of that outer
    // cell, and its boundaries at 1000 and 2000 must not reach the outer grid, which keeps the two
    // columns from 3000 and 6000.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1\trowd\cellx3000\cellx6000\pard\intbl outer\par)"
        R"(\pard\intbl\itap2 in1\nestcell in2\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
        R"(\pard\intbl\itap1\cell second\cell\row})");
    auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 2);
    QTextCursor c = table->cellAt(0, 0).firstCursorPosition();
    c.setPosition(table->cellAt(0, 0).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    // The nested cells may be spread over several paragraphs, so the selection over the whole
    // outer cell is searched and not its first block.
    EXPECT_TRUE(c.selectedText().contains("in2"));
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().block().text(), "second");
}

// The count of rows expected in the table is given apart from the count written, because a row
// left open at the end adds one.
struct RowCountCase {
    const char *name;
    int rows;            // written with \row
    QByteArray after;    // what ends the table
    int tableRows;
};

// A table has the rows written into it and no more, however it ends; its last paragraph keeps
// its format also when it is empty.
TEST(RtfReaderTables, TablesHoldTheRowsWritten)
{
    // A row that has begun but has no \row still holds text and counts, so 40 full rows and an
    // open one make 41. A table that the document's end cuts off after a finished row gets no
    // extra empty row.
    const std::vector<RowCountCase> cases = {
        {"one row", 1, R"(\pard After\par})", 1},
        {"five rows", 5, R"(\pard After\par})", 5},
        {"a hundred rows", 100, R"(\pard After\par})", 100},
        {"a row not ended", 40, R"(\trowd\cellx2000\pard\intbl\qc Open\cell\pard After\par})", 41},
        {"the document ends in the table", 40, "}", 40},
        {"the document ends in a row not ended", 40, R"(\trowd\cellx2000\pard\intbl\qc Open})", 41},
    };
    for (const RowCountCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The second cell of each row holds the paragraph "centred" and then an empty one that is
        // still under \qc. That empty paragraph is the one examined below.
        QByteArray rtf = R"({\rtf1 Before\par)";
        for (int row = 0; row < c.rows; ++row)
            rtf += R"(\trowd\cellx2000\cellx4000\pard\intbl R)" + QByteArray::number(row)
                + R"(\cell\qc centred\par\cell\row)";
        const ReadDocument doc = RtfReader::read(rtf + c.after);
        auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rows(), c.tableRows);
        EXPECT_EQ(table->columns(), 2);
        const int last = c.rows - 1;
        EXPECT_EQ(table->cellAt(last, 0).firstCursorPosition().block().text(), "R" + QString::number(last));
        const QTextBlock empty = table->cellAt(last, 1).lastCursorPosition().block();
        // A length of 1 is the separator alone, so the block really is the empty paragraph and not
        // the one with "centred".
        EXPECT_EQ(empty.length(), 1);
        const bool textAfter = c.after.contains("After");
        if (textAfter) {   // at the document's end its last paragraph properties apply
            EXPECT_EQ(empty.blockFormat().alignment(), Qt::AlignHCenter);
        }
        // Rows count from 0, so the index of the open row equals the number of finished ones.
        if (c.tableRows > c.rows) {
            EXPECT_EQ(table->cellAt(c.rows, 0).firstCursorPosition().block().text(), "Open");
        }
        // The comparison works both ways: text after the table must be there when it was written,
        // and must be missing when the document ended inside the table.
        EXPECT_EQ(doc.document->toPlainText().trimmed().endsWith("After"), textAfter);
    }
}

// In a long table every cell has the borders its own row gives it, whatever the rows around it
// have; a row that did not end gives its cells none.
TEST(RtfReaderTables, LongTablesGiveEachCellItsOwnRowsBorders)
{
    QByteArray rtf = R"({\rtf1 )";
    // Two rows without borders alternate with one whose cells both have a top border. The pattern
    // keeps changing down the table, so a format carried over from a neighbouring row would show.
    for (int row = 0; row < 30; ++row)
        rtf += (row % 3 != 2 ? QByteArray(R"(\trowd\cellx2000\cellx4000)")
                        : QByteArray(R"(\trowd\clbrdrt\brdrs\cellx2000\clbrdrt\brdrs\cellx4000)"))
            + R"(\pard\intbl A\cell B\cell\row)";
    // Row 30 has three cells and a border on the first alone. Its boundary at 6000 comes after 30
    // rows of two columns, so the grid grows to three columns late, and the earlier rows must keep
    // their own borders when it does.
    rtf += R"(\trowd\clbrdrt\brdrs\cellx2000\cellx4000\cellx6000\pard\intbl C\cell D\cell E\cell\row)";
    // This row has no \row, so it gets no borders, not even those of the row before it.
    rtf += R"(\trowd\cellx2000\cellx4000\pard\intbl F\cell\pard After\par})";
    const ReadDocument doc = RtfReader::read(rtf);
    auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    // 30 rows from the loop, the row of three cells and the row left open.
    ASSERT_EQ(table->rows(), 32);
    ASSERT_EQ(table->columns(), 3);
    auto top = [&](int row, int column) { return table->cellAt(row, column).format().toTableCellFormat().topBorder(); };
    for (int row = 0; row < 30; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(top(row, 0) > 0, row % 3 == 2);
        EXPECT_EQ(top(row, 1) > 0, row % 3 == 2);
    }
    EXPECT_GT(top(30, 0), 0);
    EXPECT_EQ(top(30, 1), 0);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(top(31, column), 0) << column;
    EXPECT_EQ(table->cellAt(31, 0).firstCursorPosition().block().text(), "F");
}

// Some writers put the nested cells themselves inside the nested row's properties.
TEST(RtfReaderTables, TextInsideNestedRowPropertiesIsShownAndKeepsTheOuterRow)
{
    // The inner \trowd with its one boundary at 500 stands within the definition of the outer row.
    // If it replaced the outer boundaries, the table would lose its three columns and "third"
    // would have no cell of its own.
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1\trowd\cellx3000\cellx6000\cellx9000\pard\intbl)"
        R"(\itap2{\*\nesttableprops\trowd\cellx500\itap2 inner\nestcell\nestrow})"
        R"(\itap1\cell second\cell third\cell\row})");
    auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "inner");
    EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().block().text(), "third");
}

TEST(RtfReaderNotes, MarksAreNumberedAndCarryTheNoteText)
{
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1\aftnnruc One{\super\chftn}{\footnote\pard{\super\chftn} First \u8212?note\par more}.)"
        R"( Two{\super\chftn}{\*\footnote{\super\chftn}{\v hidden} Second}.)"
        R"( End{\super\chftn}{\footnote\ftnalt{\super\chftn} Last}.})");
    // The text of the notes must not show in the document; it is reached through the tool tip of
    // the mark.
    EXPECT_EQ(doc.document->toPlainText(), "One1. Two2. EndI.");
    // The tip leaves out the repeated number and the space after it, and \par inside the note
    // becomes a line end. In the second note the hidden text is left out too.
    EXPECT_EQ(formatOf(doc, "1").toolTip(), QString::fromUtf8("First \u2014note\nmore"));
    EXPECT_EQ(formatOf(doc, "2").toolTip(), "Second");
    EXPECT_EQ(formatOf(doc, "I.").toolTip(), "Last");
}

TEST(RtfReaderPictures, DrawnPicturesAndFramesOfTheDeclaredSize)
{
    // The image is 4 by 2 pixels, and the RTF below asks for 600 by 300 twips. The format must
    // give the requested 40 by 20 pixels and not the image's own size.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");

    // Three pictures follow each other: a PNG written as hex digits, a metafile, and a PNG whose
    // data is given raw. \bin3 takes exactly the three bytes after its blank, "abc", which are no
    // PNG.
    const QByteArray rtf = "{\\rtf1{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " + png.toHex()
        + "}{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 0102}{\\pict\\pngblip\\picwgoal150\\pichgoal150\\bin3 "
        "abc}}";
    const ReadDocument doc = RtfReader::read(rtf);
    QTextCursor c(doc.document.get());
    // A cursor reports the character before it, so it has to step over the first picture to read
    // that picture's format.
    c.movePosition(QTextCursor::NextCharacter);
    const QTextImageFormat image = c.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.width(), 40.0);
    EXPECT_EQ(image.height(), 20.0);
    // The format holds just a name; the pixels come from the document's resources under that name.
    const QImage shown = doc.document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    // The metafile and the broken PNG are not drawn here: frames hold their place.
    EXPECT_EQ(doc.document->characterCount(), 4);
}

// Pictures are decoded when drawn, and a decoded picture that left the bounded cache is decoded
// again; a copy of the document (a print lays one out) draws them too.
TEST(RtfReaderPictures, DecodedWhenDrawnAlsoInACopy)
{
    // Each picture has its own shade of red, from 0 to 39, so one returned in place of another is
    // noticed. 7500 twips are 500 pixels, and 500 * 500 pixels of 4 bytes make the 1 MB for each.
    QByteArray rtf = "{\\rtf1";
    const int pictures = 40;   // 1 MB each when drawn: more than the cache keeps
    for (int i = 0; i < pictures; ++i) {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(QColor(i, 0, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        rtf += "{\\pict\\pngblip\\picw4\\pich2\\picwgoal7500\\pichgoal7500 " + png.toHex() + "}";
    }
    rtf += "}";
    const ReadDocument doc = RtfReader::read(rtf);
    // The clone is made before any picture has been asked for, so it cannot rely on images already
    // decoded in the original.
    std::unique_ptr<QTextDocument> copy(doc.document->clone());
    std::vector<QString> names;
    for (QTextBlock b = doc.document->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names.push_back(it.fragment().charFormat().toImageFormat().name());
    // Qt joins neighbouring text of equal format into one fragment. The count proves that the
    // pictures stayed apart, each with its own name.
    ASSERT_EQ(int(names.size()), pictures);
    // The original is asked again at the end, when its first pictures have been pushed out by
    // later ones and must be decoded once more. The names from the original have to work in the
    // copy too.
    for (QTextDocument *d : {doc.document.get(), copy.get(), doc.document.get()}) {
        for (int i = 0; i < pictures; ++i) {
            SCOPED_TRACE(i);
            const QImage shown = d->resource(QTextDocument::ImageResource, QUrl(names[i])).value<QImage>();
            ASSERT_EQ(shown.size(), QSize(500, 500));
            // The picture has one colour all over, so scaling from 4 by 2 pixels cannot change the
            // shade at its centre.
            EXPECT_EQ(shown.pixelColor(250, 250), QColor(i, 0, 0));
        }
    }
}

namespace {
// List 1 numbers "1." then "a)" then "1.1.", list 2 is a bullet list followed by a space,
// list 3 has no number and nothing after it; \ls4 is list 1 starting at 5.
const QByteArray kListTables = R"({\*\listtable)"
    R"({\list{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}})"
    R"({\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}{\levelnumbers\'01;}})"
    R"({\listlevel\levelnfc2\levelstartat1{\leveltext\'04\'00.\'02.;}{\levelnumbers\'01\'03;}}\listid10})"
    R"({\list{\listlevel\levelnfc23\levelfollow1{\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listid20})"
    R"({\list{\listlevel\levelnfc255\levelfollow2{\leveltext\'00;}{\levelnumbers;}}\listid30}})"
    R"({\*\listoverridetable{\listoverride\listid10\ls1}{\listoverride\listid20\ls2}{\listoverride\listid30\ls3})"
    R"({\listoverride\listid10\listoverridecount1{\lfolevel\listoverridestartat\levelstartat5}\ls4}})";

// The body is set behind a font table, where \f1 is the symbol font, and the list tables above.
// Trimming removes white space at both ends of the result, so a case that is about the tab after a
// label needs text behind it, as in "1.\t\n2.\tB".
QString listDocumentText(const QByteArray &body)
{
    return RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}" + kListTables + body + "}")
        .document->toPlainText()
        .trimmed();
}
} // namespace

TEST(RtfReaderLists, LabelsComeFromTheListDefinition)
{
    // A paragraph on an outer level restarts the levels below it: after D, numbered 2, the inner
    // level begins at a) again. The third level shows the outer number as well as its own, 1.i.
    // and then 1.ii. A label written into the file is dropped when the list is known, because the
    // reader counts for itself, and kept when \ls names an unknown list, as \ls9 does. \ls1 and
    // \ls4 come from the same list but count apart: 1, then 5, then 2.
    const struct {
        const char *name;
        QByteArray body;
        QString text;
    } cases[] = {
        {"levels count and restart", R"(\pard\ls1 A\par\ls1\ilvl1 B\par C\par\pard\ls1 D\par\ilvl1\ls1 E)",
         u"1.\tA\na)\tB\nb)\tC\n2.\tD\na)\tE"_qs},
        {"placeholders of outer levels", R"(\pard\ls1 A\par\ilvl2 B\par C)", u"1.\tA\n1.i.\tB\n1.ii.\tC"_qs},
        {"written label replaced", R"({\listtext 7.\tab}\pard\ls1 A\par{\listtext 8.\tab} B)", u"1.\tA\n2.\t B"_qs},
        {"unknown list keeps the written label", R"({\listtext 7.\tab}\pard\ls9 A)", u"7.\tA"_qs},
        {"no list, no label", R"(\pard A\par\ls0 B)", u"A\nB"_qs},
        {"bullet and space", R"(\pard\ls2 A\par B)", u"\u2022 A\n\u2022 B"_qs},
        {"no number, nothing after", R"({\listtext x\tab}\pard\ls3 A)", u"A"_qs},
        {"instance starting elsewhere", R"(\pard\ls4 A\par\pard\ls4 B)", u"5.\tA\n6.\tB"_qs},
        {"instances count apart", R"(\pard\ls1 A\par\pard\ls4 B\par\pard\ls1 C)", u"1.\tA\n5.\tB\n2.\tC"_qs},
        {"empty list paragraph", R"(\pard\ls1\par\pard\ls1 B)", u"1.\t\n2.\tB"_qs},
        {"label in a table cell", R"(\trowd\cellx2000{\listtext\pard 1.\tab}\pard\intbl\ls1 A\cell\row)", u"1.\tA"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listDocumentText(c.body), c.text);
    }
}

TEST(RtfReaderLists, ParagraphNumberingOfOlderFiles)
{
    // Here the numbering is described in front of the paragraph by \pn and not in a list table. It
    // holds until \pard: A starts at 3, B goes on with 4 without a \pn of its own, and C has none.
    // The texts from \pntxtb and \pntxta go before and after the number, as in "(I)". A bullet
    // stays one sign whatever its text says, so "a." becomes a plain bullet. When \ls is present
    // as well, the list table decides, and x gives way to "1.".
    const struct {
        const char *name;
        QByteArray body;
        QString text;
    } cases[] = {
        {"numbers go on until a plain paragraph",
         R"({\*\pn\pnlvlbody\pndec\pnstart3{\pntxta .}}A\par B\par\pard C\par{\*\pn\pnlvlbody\pnucrm\pnstart1{\pntxtb (}{\pntxta )}}D)",
         u"3.\tA\n4.\tB\nC\n(I)\tD"_qs},
        {"written label replaced", R"({\pntext\f1 1.\tab}{\*\pn\pnlvlbody\pnlcltr\pnstart1{\pntxta .}}A)", u"a.\tA"_qs},
        {"bullet in the symbol font", R"({\*\pn\pnlvlblt\pnf1{\pntxtb \'b7}}A)", u"\u2022\tA"_qs},
        {"a bullet is one sign", R"({\*\pn\pnlvlblt{\pntxtb a.}}A)", u"\u2022\tA"_qs},
        {"continued paragraph has no number", R"({\*\pn\pnlvlcont}A)", u"A"_qs},
        {"list instance wins", "{\\*\\pn\\pnlvlblt{\\pntxtb x}}\\ls1 A", u"1.\tA"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listDocumentText(c.body), c.text);
    }
}
