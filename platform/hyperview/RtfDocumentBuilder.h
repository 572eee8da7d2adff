#pragma once

#include "ParagraphBounds.h"
#include "RtfFormat.h"

#include <QTextCharFormat>
#include <QTextCursor>

class QTextDocument;
class RtfColorTable;
class RtfFontTable;

// Writes text into a QTextDocument one run of equal formatting at a time.
// It knows formats and blocks, not RTF syntax; tables go through RtfTableBuilder.
class RtfDocumentBuilder
{
public:
    RtfDocumentBuilder(QTextDocument &document, const RtfFontTable &fonts, const RtfColorTable &colors);

    void setDefaultFont(int font) { m_defaultFont = font; }
    // Writes what is still pending and ends the one edit block the whole build is.
    void finish();

    void appendText(QStringView text, const RtfCharProps &props);
    void appendChar(QChar c, const RtfCharProps &props) { appendText(QStringView(&c, 1), props); }
    void endParagraph(const RtfParaProps &para, bool pageBreakAfter = false);
    // A picture: the image resource of that name, drawn at that size.
    void insertImage(const QString &name, QSize size, const RtfCharProps &props);
    void insertFrame(QSize size, const RtfCharProps &props);

    // The block that now receives text ends with these properties (at \cell, at the end).
    void applyBlockFormat(const RtfParaProps &para);
    // The cursor moved to a block whose format is not known (a new cell, after a table).
    void forgetBlockFormat() { m_blockKnown = false; }

    int position();
    QTextCursor &cursor();
    QTextDocument &document() { return m_document; }

private:
    void flush();
    const QTextCharFormat &charFormat(const RtfCharProps &props);
    QTextBlockFormat blockFormat(const RtfParaProps &para) const;

    QTextDocument &m_document;
    const RtfFontTable &m_fonts;
    const RtfColorTable &m_colors;
    QTextCursor m_cursor;
    int m_defaultFont = 0;

    QString m_pending;
    RtfCharProps m_pendingProps;
    ParagraphBounds m_bounds;

    RtfCharProps m_formatProps;
    QTextCharFormat m_format;
    bool m_formatValid = false;

    RtfParaProps m_blockProps;
    bool m_blockKnown = false;
};
