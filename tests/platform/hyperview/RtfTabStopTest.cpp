/*
 * Feeds short RTF strings to RtfReader, lays out each resulting document and measures where the
 * word after the tabs lands. Every expected value is a distance from the text margin, so paragraph
 * indents count towards it.
 */
#include "platform/hyperview/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Where the first character of `word` stands, in pixels from the document's text margin.
double xOf(QTextDocument &doc, const QString &word)
{
    // Setting a width makes the document lay itself out; the line looked up below exists only
    // after that.
    doc.setTextWidth(1000);
    const int position = doc.toPlainText().indexOf(word);
    const QTextBlock block = doc.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return block.layout()->position().x() - doc.documentMargin() + line.cursorToX(position - block.position());
}

TEST(RtfTabStops, TabsLandWhereAWordProcessorPutsThem)
{
    const struct
    {
        const char *name;
        QByteArray rtf;
        // For example 1440 / 15 = 96 and 2160 / 15 = 144, the latter not shifted by the 720
        // indent; two default stops of 720 twips also give 96.
        double x;   // pixels, 15 twips each
    } cases[] = {
        {"stop from the margin", R"({\rtf1\pard\tx1440 A\tab Word\par})", 96},
        {"stop from the margin, indented paragraph", R"({\rtf1\pard\li720\tx2160 A\tab Word\par})", 144},
        {"hanging indent after a label", R"({\rtf1\pard\fi-360\li720 {\pntext *\tab}Word\par})", 48},
        {"default stops every half inch", R"({\rtf1\pard A\tab\tab Word\par})", 96},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReadDocument read = RtfReader::read(c.rtf);
        EXPECT_NEAR(xOf(*read.document, "Word"), c.x, 2);
    }
}

} // namespace
