/*
 * Feeds RtfReader broken, truncated, oversized and deeply nested input and checks that it still
 * returns a document with the text that could be read. Short inputs go through textOf, which also
 * checks the column constraints of the tables in the result. The other tests call RtfReader::read
 * directly, some with lowered RtfLimits so that a small input reaches a limit. The large inputs
 * check that capping depth, columns or paragraph length loses no text.
 */
#include "platform/hyperview/RtfReader.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {
// The toolkit writes past a table's column constraints when they are fewer than its columns.
void expectConstraintsMatchColumns(const QTextFrame *frame)
{
    // The recursion at the end of the loop reaches tables inside other frames, such as a table in
    // a cell. A table with no constraints at all is accepted; one with some needs exactly one per
    // column.
    for (const QTextFrame *child : frame->childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            const auto constraints = table->format().columnWidthConstraints();
            if (!constraints.isEmpty()) {
                EXPECT_EQ(constraints.size(), table->columns());
            }
        }
        expectConstraintsMatchColumns(child);
    }
}

QString textOf(const QByteArray &rtf, const RtfLimits &limits = {})
{
    const ReadDocument doc = RtfReader::read(rtf, limits);
    expectConstraintsMatchColumns(doc.document->rootFrame());
    return doc.document->toPlainText();
}
} // namespace

TEST(RtfReaderBadInput, ShowsWhatCouldBeRead)
{
    const struct {
        const char *name;
        QByteArray input;
        QString text;
    } cases[] = {
        {"empty file", "", ""},
        {"plain text", "just words\r\nsecond line", "just words\nsecond line"},
        {"plain UTF-8 text", "caf\xc3\xa9", u"café"_qs},
        {"not quite rtf", "{\\pard hello\\par}", "{\\pard hello\\par}"},
        {"missing closing braces", "{\\rtf1 {\\b bold {\\i more", "bold more"},
        // The document is one group: what follows its closing brace is not part of it.
        {"extra closing brace ends the document", "{\\rtf1 a} b}", "a"},
        {"bytes after the document", "{\\rtf1 a}\r\n @x \\par{\\b junk}", "a"},
        {"truncated in a control word", "{\\rtf1 text\\par\\pa", "text\n"},
        {"truncated after backslash", "{\\rtf1 text\\", "text"},
        {"truncated hex escape", "{\\rtf1 a\\'4", "a4"},
        {"truncated field keeps its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"3\"}{\\fldrslt lin", "lin"},
        {"bin longer than the file", "{\\rtf1 a{\\pict\\bin999999999 xyz}", "a\ufffc"},
        {"huge parameter", "{\\rtf1\\fs99999999999999 big\\uc99999999 \\u65x}", "bigA"},
        {"negative bin", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"overlong control word", "{\\rtf1 \\" + QByteArray(5000, 'a') + " x}", "x"},
        {"stray cell and row", "{\\rtf1 \\row a\\cell b}", "a\n\nb"},
        {"row without boundaries, then fewer boundaries than cells",
         "{\\rtf1 \\intbl a\\cell b\\cell c\\cell\\row\\cellx1000\\intbl a\\cell b\\cell c\\cell d\\cell e\\cell\\row}",
         "\na\nb\nc\n\n\na\nb\nc\nd\ne\n"},
        {"nul bytes", QByteArray("{\\rtf1 a\0b}", 11), "a b"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(c.input), c.text);
    }
}

TEST(RtfReaderBadInput, DeepNestingKeepsReadingPastTheDepthLimit)
{
    // The depth is 200 times the limit set below. Groups past the limit still have to be matched
    // with their closing braces, or " after" would be taken as text of the wrong group or as lying
    // behind the end of the document.
    const int depth = 200000;
    const QByteArray rtf = "{\\rtf1 " + QByteArray(depth, '{') + "\\b deep" + QByteArray(depth, '}') + " after}";
    RtfLimits limits;
    limits.maxGroupDepth = 1000;
    const ReadDocument doc = RtfReader::read(rtf, limits);
    EXPECT_EQ(doc.document->toPlainText(), "deep after");
}

TEST(RtfReaderBadInput, HotSpotsInsideGroupsPastTheDepthLimitStillEnd)
{
    RtfLimits limits;
    // The field opens in the sixth group, past the limit of 3. Its hot spot has to end with the
    // field all the same, so that its text is "x" and does not run on into " after".
    limits.maxGroupDepth = 3;
    const ReadDocument doc = RtfReader::read(
        R"({\rtf1{{{{{\field{\*\fldinst HYPERLINK "9"}{\fldrslt x}}}}}} after})", limits);
    ASSERT_EQ(doc.hotSpotTags(), std::vector<int>{9});
    EXPECT_EQ(doc.hotSpotText(doc.hotSpots[0]), "x");
}

TEST(RtfReaderBadInput, PicturesBeyondThePixelBudgetBecomeFrames)
{
    RtfLimits limits;
    // Both budgets are far below what the picture asks for, so it cannot be decoded; one object
    // replacement character still marks its place.
    limits.maxPictureBytes = 4;
    limits.maxPicturePixels = 0;
    // Absurd declared sizes: the frame's size is clamped, and no pixels are allocated for it.
    const ReadDocument doc = RtfReader::read(
        "{\\rtf1{\\pict\\pngblip\\picw2000000000\\pich2000000000\\picwgoal2000000000\\pichgoal-5 "
        + QByteArray(1000, 'a') + "}}",
        limits);
    EXPECT_EQ(doc.document->toPlainText(), QString(QChar::ObjectReplacementCharacter));
}

TEST(RtfReaderBadInput, TableColumnsAreCapped)
{
    QByteArray rtf = "{\\rtf1\\trowd";
    for (int i = 1; i <= 500; ++i)
        rtf += "\\cellx" + QByteArray::number(i * 10);
    rtf += "\\pard\\intbl ";
    for (int i = 0; i < 500; ++i)
        rtf += "c\\cell ";
    rtf += "\\row}";
    const ReadDocument doc = RtfReader::read(rtf);
    auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), 64);
    // The row has 500 cells for a grid of 64 columns, so the cells past the last column must still
    // leave their text in the document.
    EXPECT_EQ(doc.document->toPlainText().count(u'c'), 500);
}

// Every row adds boundaries of its own: the grid stops at the limit and no text is lost.
TEST(RtfReaderBadInput, TableGridIsCappedWhenRowsDisagree)
{
    // Row r puts its boundaries at i * 1000 - r * 200: 1000, 2000 and so on in the first row, 800,
    // 1800 and so on in the second. No two rows share one, which makes 160 positive boundaries for
    // a grid capped at 64.
    QByteArray rtf = "{\\rtf1";
    for (int row = 0; row < 4; ++row) {
        rtf += "\\trowd";
        for (int i = 1; i <= 40; ++i)
            rtf += "\\cellx" + QByteArray::number(i * 1000 - row * 200);
        // Boundaries at zero and below zero enclose no width, and the 50 cells that follow are
        // more than the row's 42 boundaries.
        rtf += "\\cellx0\\cellx-5\\pard\\intbl ";
        for (int i = 0; i < 50; ++i)
            rtf += "c\\cell ";
        rtf += "\\row";
    }
    rtf += "}";
    const ReadDocument doc = RtfReader::read(rtf);
    auto *table = qobject_cast<QTextTable *>(doc.document->rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 64);
    EXPECT_EQ(doc.document->toPlainText().count(u'c'), 200);
}

// Text without a blank lays out in time that grows with the square of its length: long lines
// are cut into bounded paragraphs, and every character still shows.
TEST(RtfReaderBadInput, LongLinesBecomeBoundedParagraphs)
{
    const QByteArray unbroken(300000, 'a');
    const QByteArray words = QByteArray("word ").repeated(20000);
    const struct {
        const char *name;
        QByteArray input;
        QByteArray shown;
    } cases[] = {
        {"plain text without a blank", unbroken, unbroken},
        {"plain text of opening braces", QByteArray(300000, '{'), QByteArray(300000, '{')},
        {"plain text of words", words, words},
        {"rtf without a blank", "{\\rtf1 " + unbroken + "}", unbroken},
        {"rtf run in many formats", "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(5000) + "}",
         QByteArray("ab").repeated(5000)},
        {"rtf of words", "{\\rtf1 " + words + "}", words},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadDocument doc = RtfReader::read(c.input);
        const QString text = doc.document->toPlainText();
        // The reader adds paragraph ends of its own, so they are taken out of a copy before
        // comparing. The text itself keeps them for the run count below.
        EXPECT_EQ(QString(text).remove(u'\n'), QString::fromLatin1(c.shown));
        int longestRun = 0, run = 0;
        // A paragraph end counts as a space here, so a cut made by the reader resets the run.
        // Without cuts the first input would give a run of 300000.
        for (QChar ch : text)
            longestRun = std::max(longestRun, run = ch.isSpace() ? 0 : run + 1);
        EXPECT_LE(longestRun, 2000);
        // A block's length includes its separator: 32000 characters and 1.
        for (QTextBlock b = doc.document->begin(); b.isValid(); b = b.next())
            EXPECT_LE(b.length(), 32001);
        // Words are not cut.
        if (c.shown.contains(' ')) {
            // A word cut in two would no longer equal "word", and the count would fall below
            // 20000.
            EXPECT_EQ(text.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts).count(u"word"_qs), 20000);
        }
    }
}

TEST(RtfReaderBadInput, EndlessOpeningBracesLoadNothing)
{
    // None of the five million groups is closed. The y falls under \v and is hidden, the inner
    // group turns hiding off for z, and the x before the braces stays, so the text is "xz".
    const ReadDocument doc = RtfReader::read("{\\rtf1 x" + QByteArray(5'000'000, '{') + "\\v y{\\v0 z");
    EXPECT_EQ(doc.document->toPlainText(), "xz");
}
