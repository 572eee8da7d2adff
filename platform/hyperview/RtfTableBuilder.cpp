#include "RtfTableBuilder.h"

#include "RtfColorTable.h"
#include "RtfDocumentBuilder.h"
#include "RtfParagraphBorder.h"
#include "platform/base/Twips.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {
constexpr double kTwipsPerPixel = Twips::kPerPixel;
// Boundaries of different rows closer than a pixel are drawn as one line: they share a column edge.
constexpr int kSnapTwips = Twips::kPerPixel;
constexpr int kMaxTwips = 1 << 24;

// A new table's cell format, for the cell whose format is `cell`: its table and its spans.
QTextTableCellFormat plainCellFormat(const QTextCharFormat &cell)
{
    if (cell.propertyCount() == 2)
        return cell.toTableCellFormat();   // it is one: its table and its type
    QTextTableCellFormat plain;
    plain.setObjectIndex(cell.objectIndex());
    plain.setTableCellRowSpan(cell.tableCellRowSpan());
    plain.setTableCellColumnSpan(cell.tableCellColumnSpan());
    return plain;
}

// Whether two cell formats hold the same properties: formats with the same ones in another
// order are not equal, and cells copied from another cell have them in another order.
bool sameCellFormat(const QTextFormat &a, const QTextFormat &b)
{
    static constexpr int kCellProperties[] = {
        QTextFormat::ObjectIndex, QTextFormat::ObjectType, QTextFormat::TableCellRowSpan,
        QTextFormat::TableCellColumnSpan, QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
        QTextFormat::TableCellBottomBorder, QTextFormat::TableCellRightBorder,
        QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellLeftBorderStyle,
        QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle,
        QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellLeftBorderBrush,
        QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush,
        QTextFormat::BackgroundBrush, QTextFormat::TextVerticalAlignment};
    if (a.propertyCount() != b.propertyCount())
        return false;
    int held = 0;
    for (int p : kCellProperties) {
        if (a.hasProperty(p) != b.hasProperty(p) || (a.hasProperty(p) && a.property(p) != b.property(p)))
            return false;
        held += a.hasProperty(p);
    }
    return held == a.propertyCount();   // no other property either
}
} // namespace

RtfTableBuilder::RtfTableBuilder(RtfDocumentBuilder &out, const RtfColorTable &colors)
    : m_out(out), m_colors(colors)
{
}

const RtfWordTable<RtfTableBuilder::Word> &RtfTableBuilder::words()
{
    using W = Word;
    static const RtfWordTable<Word> words = {
        {"trowd", W::RowDefaults}, {"cellx", W::CellBoundary},
        {"clbrdrt", W::CellBorderTop}, {"clbrdrl", W::CellBorderLeft}, {"clbrdrb", W::CellBorderBottom},
        {"clbrdrr", W::CellBorderRight},
        {"trbrdrt", W::UndrawnBorder}, {"trbrdrl", W::UndrawnBorder}, {"trbrdrb", W::UndrawnBorder},
        {"trbrdrr", W::UndrawnBorder}, {"pgbrdrt", W::UndrawnBorder}, {"pgbrdrl", W::UndrawnBorder},
        {"pgbrdrb", W::UndrawnBorder}, {"pgbrdrr", W::UndrawnBorder}, {"chbrdr", W::UndrawnBorder},
        {"clmgf", W::MergeFirst}, {"clmrg", W::Merged}, {"clvmgf", W::VMergeFirst}, {"clvmrg", W::VMerged},
        {"clcbpat", W::CellShading}, {"clvertalt", W::VAlignTop}, {"clvertalc", W::VAlignCenter},
        {"clvertalb", W::VAlignBottom}, {"trgaph", W::Gap},
    };
    return words;
}

void RtfTableBuilder::controlWord(Word word, bool hasParam, int param)
{
    switch (word) {
    case Word::RowDefaults:
        m_rowDef.clear();
        m_cell = CellDef();
        m_borderSide = -1;
        return;
    case Word::CellBoundary:
        m_cell.right = hasParam ? std::clamp(param, 0, kMaxTwips) : 0;
        if (int(m_rowDef.size()) < kMaxColumns)
            m_rowDef.push_back(m_cell);
        m_cell = CellDef();
        m_borderSide = -1;
        return;
    case Word::CellBorderTop:
    case Word::CellBorderLeft:
    case Word::CellBorderBottom:
    case Word::CellBorderRight:
        m_borderSide = int(word) - int(Word::CellBorderTop);
        m_cell.border[m_borderSide] = 15;
        return;
    case Word::UndrawnBorder: m_borderSide = kRowSide; return;
    case Word::MergeFirst: m_cell.mergeFirst = true; return;
    case Word::Merged: m_cell.merged = true; return;
    case Word::VMergeFirst: m_cell.vMergeFirst = true; return;
    case Word::VMerged: m_cell.vMerged = true; return;
    case Word::CellShading:
        if (hasParam)
            m_cell.shading = param;
        return;
    case Word::VAlignTop: m_cell.vAlign = 0; return;
    case Word::VAlignCenter: m_cell.vAlign = 1; return;
    case Word::VAlignBottom: m_cell.vAlign = 2; return;
    case Word::Gap:
        if (hasParam)
            m_gap = std::clamp(param, 0, 1440);
        return;
    }
}

bool RtfTableBuilder::borderWord(RtfBorderWord word, bool hasParam, int param)
{
    if (word <= RtfBorderWord::Box) {
        m_borderSide = kParagraphSide;
        return false;
    }
    if (m_borderSide == kParagraphSide)
        return false;
    if (m_borderSide < 0 || m_borderSide == kRowSide)
        return true;
    if (word == RtfBorderWord::NoBorder)
        m_cell.border[m_borderSide] = 0;
    else if (word == RtfBorderWord::Width && hasParam)
        m_cell.border[m_borderSide] = std::clamp(param, 1, 300);
    else if (word == RtfBorderWord::Color && hasParam && param >= 0)
        m_cell.borderColor[m_borderSide] = param;
    return true;
}

void RtfTableBuilder::beforeContent(bool inTable, int spaceBefore)
{
    if (inTable && m_box)
        closeBox(spaceBefore);
    if (!inTable) {
        if (m_table)
            closeTable(spaceBefore);
        return;
    }
    if (!m_table) {
        openTable();
        placeRow();
    } else if (m_rowEnded) {
        if (++m_row == m_rows - int(m_patternRow))
            appendRows();
        m_col = 0;
        m_rowEnded = false;
        placeRow();
    }
    if (m_cursorRow != m_row || m_cursorCol != m_col)
        moveToCell();
}

void RtfTableBuilder::startParagraph(const RtfParaProps &para)
{
    // A box is opened only for a paragraph with a border, so equal borders also mean that this
    // paragraph needs one.
    if (m_box && para.borders == m_boxBorders)
        return;
    if (m_box)
        closeBox(para.spaceBefore);
    if (para.hasBorder())
        openBox(para);
}

void RtfTableBuilder::finish()
{
    if (m_box)
        closeBox(0);
    if (m_table)
        removeSpareRows();
}

void RtfTableBuilder::openBox(const RtfParaProps &para)
{
    QTextTableFormat f;
    f.setBorder(0);
    f.setCellSpacing(0);
    f.setCellPadding(0);
    f.setBorderCollapse(true);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    m_box = m_out.cursor().insertTable(1, 1, f);
    m_boxBorders = para.borders;

    // The borders go on the cell because a cell format takes a separate width, style, colour and
    // padding for each side.
    QTextTableCell cell = m_box->cellAt(0, 0);
    QTextTableCellFormat cf = cell.format().toTableCellFormat();
    const QTextFrameFormat::BorderStyle styles[] = {QTextFrameFormat::BorderStyle_None, QTextFrameFormat::BorderStyle_Solid,
                                                    QTextFrameFormat::BorderStyle_Double, QTextFrameFormat::BorderStyle_Dotted,
                                                    QTextFrameFormat::BorderStyle_Dashed};
    double width[4], padding[4];
    QTextFrameFormat::BorderStyle style[4];
    QBrush brush[4];
    for (int side = 0; side < 4; ++side) {
        const RtfBorder &b = para.borders[side];
        // b.style indexes the array above, whose order has to match RtfBorder's style values.
        style[side] = styles[b.style];
        // A double line needs three pixels to show as two.
        width[side] = b.style == RtfBorder::None ? 0.0 : std::max(b.width / kTwipsPerPixel, b.style == RtfBorder::Double ? 3.0 : 1.0);
        padding[side] = b.space / kTwipsPerPixel;
        const QColor c = m_colors.color(b.color);
        brush[side] = QBrush(c.isValid() ? c : QColor(Qt::black));
    }
    cf.setTopBorder(width[0]), cf.setTopBorderStyle(style[0]), cf.setTopBorderBrush(brush[0]), cf.setTopPadding(padding[0]);
    cf.setLeftBorder(width[1]), cf.setLeftBorderStyle(style[1]), cf.setLeftBorderBrush(brush[1]), cf.setLeftPadding(padding[1]);
    cf.setBottomBorder(width[2]), cf.setBottomBorderStyle(style[2]), cf.setBottomBorderBrush(brush[2]), cf.setBottomPadding(padding[2]);
    cf.setRightBorder(width[3]), cf.setRightBorderStyle(style[3]), cf.setRightBorderBrush(brush[3]), cf.setRightPadding(padding[3]);
    cell.setFormat(cf);
    m_out.cursor() = cell.firstCursorPosition();
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::closeBox(int spaceBelow)
{
    QTextCursor &c = m_out.cursor();
    // A block of length 1 holds nothing but its end mark. The position test below spares the box's
    // first paragraph, even an empty one.
    c = m_box->lastCursorPosition();
    // The last paragraph's mark opened an empty paragraph that belongs after the box.
    if (c.block().length() == 1 && c.block().position() > m_box->firstPosition())
        c.deletePreviousChar();
    if (spaceBelow > 0) {
        QTextTableFormat f = m_box->format();
        f.setBottomMargin(spaceBelow / kTwipsPerPixel);
        m_box->setFormat(f);
    }
    // One step from the last position inside crosses the table's end into the block that follows.
    c = m_box->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);
    m_box = nullptr;
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::openTable()
{
    // The first row's boundaries take these columns one by one (see insertBoundary).
    const int columns = std::clamp<int>(int(m_rowDef.size()), 1, kMaxColumns);
    QTextTableFormat f;
    f.setBorder(0);
    f.setCellSpacing(0);
    f.setCellPadding(m_gap / kTwipsPerPixel);
    f.setBorderCollapse(true);
    m_table = m_out.cursor().insertTable(1, columns, f);
    m_columns = columns;
    m_rows = 1;
    m_patternRow = false;
    m_grid.clear();
    m_row = m_col = 0;
    m_cursorRow = m_cursorCol = -1;
    m_rowEnded = false;
    m_vMergeStart.assign(kMaxColumns, -1);
}

void RtfTableBuilder::closeTable(int spaceBelow)
{
    // The layout leaves out the top margin of the block after a table.
    if (spaceBelow > 0) {
        QTextTableFormat f = m_table->format();
        f.setBottomMargin(spaceBelow / kTwipsPerPixel);
        m_table->setFormat(f);
    }
    QTextCursor &c = m_out.cursor();
    removeSpareRows();
    c = m_table->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);
    m_table = nullptr;
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::appendRows()
{
    // Rows are added a few at a time ahead of need: after each addition the table rebuilds its
    // whole cell grid on the next look-up.
    const int more = std::clamp(m_rows / 2, 1, kMaxSpareRows);
    if (!m_patternRow) {
        // Once the table is long its last row stays empty, and rows are added before it: their
        // cells copy the format of its first cell, made that of the row above, so that most of
        // them already have the format their row gives them.
        m_patternRow = m_rows >= kPatternFromRows;
        m_table->appendRows(more + int(m_patternRow));
        m_rows += more + int(m_patternRow);
        return;
    }
    QTextTableCell pattern = m_table->cellAt(m_rows - 1, 0);
    const QTextCharFormat above = m_table->cellAt(m_row - 1, 0).format();
    if (pattern.format() != above)
        pattern.setFormat(above);
    m_table->insertRows(m_rows - 1, more);
    m_rows += more;
}

void RtfTableBuilder::clearCellFormats(int fromColumn)
{
    for (int column = fromColumn; column < m_columns; ++column) {
        QTextTableCell cell = m_table->cellAt(m_row, column);
        const QTextCharFormat now = cell.format();
        const QTextTableCellFormat plain = plainCellFormat(now);
        if (cell.column() == column && plain != now && !sameCellFormat(plain, now))
            cell.setFormat(plain);
    }
}

void RtfTableBuilder::beforeNewColumns()
{
    // The new cells of a row copy the format of a cell after them, which can be one of this row:
    // it has the format of a new table's cells, as it would have without the pattern row.
    if (m_patternRow)
        clearCellFormats(0);
}

void RtfTableBuilder::removeSpareRows()
{
    if (m_patternRow && !m_rowEnded)
        clearCellFormats(0);   // a row that did not end gives its cells no format
    if (m_rows == m_row + 1)
        return;
    // Removing the empty cells joins the last written paragraph to the first of them, which keeps
    // its own formats when the written one is empty: they are given back.
    QTextCursor last(&m_out.document());
    last.setPosition(m_table->lastPosition() - (m_rows - 1 - m_row) * m_columns);
    const QTextBlockFormat blockFormat = last.blockFormat();
    const QTextCharFormat charFormat = last.blockCharFormat();
    m_table->removeRows(m_row + 1, m_rows - m_row - 1);
    m_rows = m_row + 1;
    m_patternRow = false;
    if (last.blockFormat() != blockFormat)
        last.setBlockFormat(blockFormat);
    if (last.blockCharFormat() != charFormat)
        last.setBlockCharFormat(charFormat);
}

void RtfTableBuilder::placeRow()
{
    m_placements.clear();
    const int gridBefore = int(m_grid.size());
    int previous = 0, next = 0;   // the last boundary of the row so far; its first free grid column
    // For example, with a grid of 1000 and 2000, a row with \cellx1500 \cellx2000 inserts 1500 at
    // index 1. Its first cell gets start 0 and span 2, its second start 2 and span 1.
    for (const CellDef &def : m_rowDef) {
        // Boundaries that do not increase still give their cell a column of its own.
        const int right = std::max(def.right, previous + 1);
        // Looks only at columns this row has not used yet. For a right of 1000, an existing
        // boundary at 1010 is reused, while one at 1015 is too far and 1000 is inserted. The
        // iterator is invalid after insertBoundary, so the index is what carries on.
        const auto near = std::lower_bound(m_grid.begin() + std::min<int>(next, int(m_grid.size())), m_grid.end(),
                                           right - kSnapTwips + 1);
        int end = int(near - m_grid.begin());
        if ((near == m_grid.end() || *near >= right + kSnapTwips) && !insertBoundary(end, right))
            end = std::min(end, int(m_grid.size()) - 1);   // at the limit: the next boundary's column
        end = std::max(end, 0);
        // A snapped boundary may lie right of the cell's own; taking the larger value keeps the
        // next one beyond it and m_grid ascending.
        previous = end < int(m_grid.size()) ? std::max(right, m_grid[end]) : right;
        // At the column limit end can fall behind next; start then steps back to the shared column
        // and the span stays at least 1.
        const int start = std::min(next, end);
        m_placements.push_back({start, end - start + 1});
        next = end + 1;
    }
    if (int(m_grid.size()) != gridBefore)
        setColumnWidths();
}

bool RtfTableBuilder::insertBoundary(int index, int right)
{
    const int columns = m_columns;
    const bool splits = index < int(m_grid.size());
    // A column right of every boundary (the first row's, or one that cells without a
    // boundary opened) takes the new boundary as it stands.
    if (!splits && columns > int(m_grid.size())) {
        m_grid.insert(m_grid.begin() + index, right);
        return true;
    }
    if (columns >= kMaxColumns)
        return false;
    beforeNewColumns();
    m_grid.insert(m_grid.begin() + index, right);
    if (!splits) {
        m_table->insertColumns(index, 1);
        ++m_columns;
        m_vMergeStart.insert(m_vMergeStart.begin() + index, -1);
        m_vMergeStart.pop_back();
        return true;
    }
    // The boundary cuts column `index` in two; the earlier rows' cells there keep covering both
    // halves. The table extends a cell that spans past the cut, the others are merged here.
    m_table->insertColumns(index + 1, 1);
    ++m_columns;
    m_vMergeStart.insert(m_vMergeStart.begin() + index + 1, -1);
    m_vMergeStart.pop_back();
    for (int row = 0; row < m_row; ++row) {
        const QTextTableCell cell = m_table->cellAt(row, index);
        if (cell.row() == row && cell.column() + cell.columnSpan() == index + 1)
            m_table->mergeCells(row, cell.column(), cell.rowSpan(), cell.columnSpan() + 1);
    }
    return true;
}

void RtfTableBuilder::setColumnWidths()
{
    QList<QTextLength> widths;
    int left = 0;
    for (int right : m_grid) {
        widths.append(QTextLength(QTextLength::FixedLength, std::clamp((right - left) / kTwipsPerPixel, 8.0, 2000.0)));
        left = right;
    }
    // Columns that cells without a boundary opened take their width from the text. The toolkit
    // needs one constraint per column: it writes past a shorter list when columns are added.
    widths.resize(m_columns);
    QTextTableFormat f = m_table->format();
    f.setColumnWidthConstraints(widths);
    m_table->setFormat(f);
}

int RtfTableBuilder::columnOf(int cell) const
{
    if (cell < int(m_placements.size()))
        return m_placements[cell].start;
    // Cells the row did not define follow its last one, a column each.
    const int after = m_placements.empty() ? 0 : m_placements.back().start + m_placements.back().span;
    // With two placements that end at column 2, cell 2 lands in column 3 and cell 3 in column 4.
    return after + cell - int(m_placements.size());
}

void RtfTableBuilder::moveToCell()
{
    int column = columnOf(m_col);
    if (column >= m_columns) {
        if (column < kMaxColumns) {
            beforeNewColumns();
            m_table->appendColumns(column - m_columns + 1);
            m_columns = column + 1;
        } else {
            column = m_columns - 1;
        }
    }
    QTextCursor &c = m_out.cursor();
    const bool sameCell = m_cursorRow == m_row && m_cursorCol == m_col;
    // Not cellAt: after any writing into a cell the table rebuilds its whole cell grid there.
    // Only empty rows follow this one, and its cells are written from left to right (nothing is
    // merged in it before it ends): the cells right of this one are still empty, a character
    // each, before the table's end.
    c.setPosition(m_table->lastPosition() - (m_columns - 1 - column) - (m_rows - 1 - m_row) * m_columns);
    // Cells over the column limit share the last cell, each in a paragraph of its own.
    if (sameCell || c.block().length() > 1)
        c.insertBlock();
    m_cursorRow = m_row;
    m_cursorCol = m_col;
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::endCell(const RtfParaProps &para)
{
    // Runs for a cell without text too, so that the cursor stands in the right cell before the
    // block format is applied.
    beforeContent(true);
    m_out.applyBlockFormat(para);
    // At the limit m_col stays at 63, and voiding the cursor column sends the next content through
    // moveToCell again.
    if (m_col < kMaxColumns - 1)
        ++m_col;
    else
        m_cursorCol = -1;
}

void RtfTableBuilder::endRow()
{
    // A repeated \row with no content in between is ignored, so a row is formatted once.
    if (!m_table || m_rowEnded)
        return;
    formatRow();
    m_rowEnded = true;
    m_col = 0;
}

void RtfTableBuilder::formatRow()
{
    const int cells = std::min(m_rowDef.size(), m_placements.size());
    // A cell covers its grid columns, and a \clmgf cell also those of the \clmrg cells after it.
    for (int k = 0; k < cells; ++k) {
        int last = k;
        if (m_rowDef[k].mergeFirst)
            while (last + 1 < cells && m_rowDef[last + 1].merged)
                ++last;
        const int start = m_placements[k].start;
        const int span = m_placements[last].start + m_placements[last].span - start;
        if (span > 1)
            m_table->mergeCells(m_row, start, 1, span);
        k = last;
    }

    // The cells and their formats first: setting a cell's format makes the table rebuild its
    // cell grid on the next look-up.
    std::vector<std::pair<QTextTableCell, QTextTableCellFormat>> row;
    row.reserve(std::size_t(cells));
    for (int k = 0; k < cells; ++k) {
        const QTextTableCell cell = m_table->cellAt(m_row, m_placements[k].start);
        if (cell.column() == m_placements[k].start)
            row.emplace_back(cell, plainCellFormat(cell.format()));
        else
            row.emplace_back();   // merged into the cell before it
    }
    for (int k = 0; k < cells; ++k) {
        const CellDef &d = m_rowDef[k];
        auto &[cell, f] = row[std::size_t(k)];
        if (!cell.isValid())
            continue;
        // What the definition gives, not what the cell has: a new cell may have copied another's.
        const QTextCharFormat before = cell.format();
        const double widths[4] = {d.border[0] / kTwipsPerPixel, d.border[1] / kTwipsPerPixel,
                                  d.border[2] / kTwipsPerPixel, d.border[3] / kTwipsPerPixel};
        auto brush = [&](int side) {
            const QColor c = m_colors.color(d.borderColor[side]);
            return QBrush(c.isValid() ? c : QColor(Qt::black));
        };
        if (d.border[0])
            f.setTopBorder(widths[0]), f.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid), f.setTopBorderBrush(brush(0));
        if (d.border[1])
            f.setLeftBorder(widths[1]), f.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid), f.setLeftBorderBrush(brush(1));
        if (d.border[2])
            f.setBottomBorder(widths[2]), f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid), f.setBottomBorderBrush(brush(2));
        if (d.border[3])
            f.setRightBorder(widths[3]), f.setRightBorderStyle(QTextFrameFormat::BorderStyle_Solid), f.setRightBorderBrush(brush(3));
        const QColor shading = m_colors.color(d.shading);
        if (d.shading && shading.isValid())
            f.setBackground(shading);
        if (d.vAlign == 1)
            f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (d.vAlign == 2)
            f.setVerticalAlignment(QTextCharFormat::AlignBottom);
        if (f != before && !sameCellFormat(f, before))
            cell.setFormat(f);
    }
    // The cells right of those the row defines have no format of their own.
    clearCellFormats(cells == 0 ? 0 : m_placements[cells - 1].start + m_placements[cells - 1].span);

    for (int k = 0; k < cells; ++k) {
        const CellDef &d = m_rowDef[k];
        const Placement &p = m_placements[k];
        if (d.vMergeFirst)
            m_vMergeStart[p.start] = m_row;
        else if (d.vMerged && m_vMergeStart[p.start] >= 0)
            m_table->mergeCells(m_vMergeStart[p.start], p.start, m_row - m_vMergeStart[p.start] + 1,
                                m_table->cellAt(m_row, p.start).columnSpan());
        else
            m_vMergeStart[p.start] = -1;
        for (int col = p.start + 1; col < p.start + p.span; ++col)
            m_vMergeStart[col] = -1;
    }
}
