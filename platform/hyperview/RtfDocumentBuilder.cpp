/*
 * Turns runs of text, pictures and paragraph ends into edits on one cursor. Text with equal
 * properties gathers in m_pending and is written in one insertion by flush, which runs before
 * anything that reads or moves the cursor. Character formats are built from the font and colour
 * tables, and the last character format and block layout are remembered so that repeats cost
 * little. The constructor opens an edit block that finish closes, so finish has to come last.
 */
#include "RtfDocumentBuilder.h"

#include "RtfColorTable.h"
#include "RtfFontTable.h"
#include "PictureFrameObject.h"
#include "platform/base/Twips.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>

namespace {
constexpr double kTwipsPerPixel = Twips::kPerPixel;
constexpr int kDefaultTabTwips = 720;
// The divisor is a double, so fractions of a pixel survive.
double px(int twips) { return twips / kTwipsPerPixel; }
}

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document, const RtfFontTable &fonts,
                                       const RtfColorTable &colors)
    : m_document(document), m_fonts(fonts), m_colors(colors), m_cursor(&document)
{
    // Inside an edit block a cursor does not lay out its block after every insertion.
    m_cursor.beginEditBlock();
    // Tabs without stops of their own go to the next half inch, as in word processors.
    QTextOption option = m_document.defaultTextOption();
    option.setTabStopDistance(px(kDefaultTabTwips));
    m_document.setDefaultTextOption(option);
}

void RtfDocumentBuilder::finish()
{
    // Pending text goes in first, so that it still belongs to the edit block.
    flush();
    m_cursor.endEditBlock();
}

void RtfDocumentBuilder::appendText(QStringView text, const RtfCharProps &props)
{
    // Hidden text is dropped before it can split a run: equal properties on both sides of it still
    // make one insertion.
    if (props.hidden || text.isEmpty())
        return;
    if (!m_pending.isEmpty() && !(props == m_pendingProps))
        flush();
    if (m_pending.isEmpty())
        m_pendingProps = props;
    m_pending.append(text);
}

void RtfDocumentBuilder::flush()
{
    if (m_pending.isEmpty())
        return;
    m_bounds.insertText(m_cursor, m_pending, charFormat(m_pendingProps));
    m_pending.clear();
}

int RtfDocumentBuilder::position()
{
    // The cursor lags behind by the pending text, so its position is right only after a flush.
    flush();
    return m_cursor.position();
}

QTextCursor &RtfDocumentBuilder::cursor()
{
    flush();
    return m_cursor;
}

void RtfDocumentBuilder::applyBlockFormat(const RtfParaProps &para)
{
    flush();
    // Only layout properties count here: a change of list or table fields alone does not write the
    // format again.
    if (m_blockKnown && para.sameLayout(m_blockProps))
        return;
    m_cursor.setBlockFormat(blockFormat(para));
    m_blockProps = para;
    m_blockKnown = true;
}

void RtfDocumentBuilder::endParagraph(const RtfParaProps &para, bool pageBreakAfter)
{
    applyBlockFormat(para);
    if (pageBreakAfter) {
        // Only the ended block may carry the page break. The next one gets a fresh format, as an
        // inherited policy would break the page after it too. Either way the new block has para's
        // layout, so the remembered properties stay true.
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        m_cursor.setBlockFormat(f);
        m_cursor.insertBlock(blockFormat(para));
        return;
    }
    // The new block inherits the format of the one just ended.
    m_cursor.insertBlock();
}

void RtfDocumentBuilder::insertImage(const QString &name, QSize size, const RtfCharProps &props)
{
    if (props.hidden)
        return;
    flush();
    QTextImageFormat f;
    // Merging brings in the anchor, so a picture inside a hot spot is marked as part of it.
    f.merge(charFormat(props));
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    m_cursor.insertImage(f);
}

void RtfDocumentBuilder::insertFrame(QSize size, const RtfCharProps &props)
{
    if (props.hidden)
        return;
    flush();
    QTextCharFormat f = charFormat(props);
    f.setObjectType(PictureFrameObject::kType);
    f.setProperty(PictureFrameObject::kSizeProperty, QSizeF(size));
    // The layout calls the handler of the object type for this character, in place of drawing a
    // glyph.
    m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
}

const QTextCharFormat &RtfDocumentBuilder::charFormat(const RtfCharProps &props)
{
    // The flag is needed because default properties would equal m_formatProps before a format has
    // been built.
    if (m_formatValid && props == m_formatProps)
        return m_format;

    QTextCharFormat f;
    const RtfFontTable::Font *font = m_fonts.font(props.font >= 0 ? props.font : m_defaultFont);
    if (font && !font->name.isEmpty()) {
        f.setFontFamilies(QStringList{font->name});
        f.setFontStyleHint(font->hint);
    }
    // Half points become points, so 24 gives 12. The clamp keeps the size between 1 and 1638
    // points, as a font size must be above zero.
    f.setFontPointSize(std::clamp(props.halfPoints, 2, 3276) / 2.0);
    if (props.bold)
        f.setFontWeight(QFont::Bold);
    if (props.italic)
        f.setFontItalic(true);
    if (props.strike)
        f.setFontStrikeOut(true);
    if (props.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    switch (props.underline) {
    case RtfCharProps::NoUnderline: break;
    case RtfCharProps::Dotted: f.setUnderlineStyle(QTextCharFormat::DotLine); break;
    case RtfCharProps::Dashed: f.setUnderlineStyle(QTextCharFormat::DashUnderline); break;
    case RtfCharProps::Wave: f.setUnderlineStyle(QTextCharFormat::WaveUnderline); break;
    default: f.setUnderlineStyle(QTextCharFormat::SingleUnderline); break;
    }
    if (props.vertical == RtfCharProps::Super)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.vertical == RtfCharProps::Sub)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    const QColor fg = m_colors.color(props.fg);
    // The automatic colour is invalid and left unset, so the default text colour applies.
    if (fg.isValid())
        f.setForeground(fg);
    const QColor bg = m_colors.color(props.bg);
    if (bg.isValid())
        f.setBackground(bg);
    if (props.anchor) {
        f.setAnchor(true);
        f.setAnchorHref(QString::number(props.anchorTag));
    }
    m_format = f;
    m_formatProps = props;
    m_formatValid = true;
    return m_format;
}

QTextBlockFormat RtfDocumentBuilder::blockFormat(const RtfParaProps &para) const
{
    QTextBlockFormat f;
    switch (para.align) {
    case RtfParaProps::Left: f.setAlignment(Qt::AlignLeft); break;
    case RtfParaProps::Right: f.setAlignment(Qt::AlignRight); break;
    case RtfParaProps::Center: f.setAlignment(Qt::AlignHCenter); break;
    case RtfParaProps::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    f.setLeftMargin(std::max(0.0, px(para.leftIndent)));
    f.setRightMargin(std::max(0.0, px(para.rightIndent)));
    // Not clamped like the margins, as a negative value is a hanging indent.
    f.setTextIndent(px(para.firstIndent));
    f.setTopMargin(std::max(0.0, px(para.spaceBefore)));
    f.setBottomMargin(std::max(0.0, px(para.spaceAfter)));
    // For a multiple, 240 is single spacing, so 360 gives 150 percent. Otherwise the sign chooses
    // between a minimum height and a fixed one.
    if (para.lineSpacing != 0) {
        if (para.lineMultiple && para.lineSpacing > 0)
            f.setLineHeight(std::clamp(para.lineSpacing * 100.0 / 240.0, 50.0, 500.0),
                            QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            f.setLineHeight(std::min(px(para.lineSpacing), 500.0), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(std::min(px(-para.lineSpacing), 500.0), QTextBlockFormat::FixedHeight);
    }
    // Word processors measure tab stops from the page's text margin; the layout measures them
    // from where the first line starts (the left indent plus the first-line indent).
    const int lineStart = para.leftIndent + para.firstIndent;
    static const std::vector<int> kNoStops;
    const std::vector<int> &stops = para.tabs ? *para.tabs : kNoStops;
    QList<QTextOption::Tab> tabs;
    // With a left indent of 720 and a first-line indent of -360 the line starts at 360, so a stop
    // at 1080 is set 720 twips along. Stops at or before the start of the line are dropped.
    for (int t : stops)
        if (t > lineStart)
            tabs.append(QTextOption::Tab(px(t - lineStart), QTextOption::LeftTab));
    // A hanging indent is a tab stop of its own: the tab after a list label goes to it.
    if (para.firstIndent < 0
        && std::none_of(stops.begin(), stops.end(), [&](int t) { return t > lineStart && t < para.leftIndent; }))
        tabs.append(QTextOption::Tab(px(-para.firstIndent), QTextOption::LeftTab));
    if (!tabs.isEmpty()) {
        // The hanging indent's stop was appended last but may lie before the others.
        std::sort(tabs.begin(), tabs.end(),
                  [](const QTextOption::Tab &a, const QTextOption::Tab &b) { return a.position < b.position; });
        f.setTabPositions(tabs);
    }
    const QColor shading = m_colors.color(para.shading);
    // Index 0 means no shading, even if the table gives that entry a colour.
    if (para.shading && shading.isValid())
        f.setBackground(shading);
    return f;
}
