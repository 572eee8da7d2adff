#include "RtfTableBuilder.h"

#include "RtfColorTable.h"
#include "RtfDocumentBuilder.h"

#include <QTextTable>

#include <algorithm>

namespace {
constexpr double kTwipsPerPixel = 15.0;

int sideOf(QByteArrayView word, QByteArrayView prefix)
{
    if (word.size() != prefix.size() + 1 || !word.startsWith(prefix))
        return -1;
    switch (word.back()) {
    case 't': return 0;
    case 'l': return 1;
    case 'b': return 2;
    case 'r': return 3;
    default: return -1;
    }
}
} // namespace

RtfTableBuilder::RtfTableBuilder(RtfDocumentBuilder &out, const RtfColorTable &colors)
    : m_out(out), m_colors(colors)
{
}

bool RtfTableBuilder::controlWord(QByteArrayView word, bool hasParam, int param)
{
    if (word == "trowd") {
        m_rowDef.clear();
        m_cell = CellDef();
        m_borderSide = -1;
        return true;
    }
    if (word == "cellx") {
        m_cell.right = hasParam ? param : 0;
        if (int(m_rowDef.size()) < kMaxColumns)
            m_rowDef.push_back(m_cell);
        m_cell = CellDef();
        m_borderSide = -1;
        return true;
    }
    if (int side = sideOf(word, "clbrdr"); side >= 0) {
        m_borderSide = side;
        m_cell.border[side] = 15;
        return true;
    }
    if (sideOf(word, "brdr") >= 0 || sideOf(word, "trbrdr") >= 0 || word == "box") {
        m_borderSide = -1;   // paragraph and row borders are not drawn
        return true;
    }
    if (word.startsWith("brdr")) {
        if (m_borderSide < 0)
            return true;
        if (word == "brdrnone" || word == "brdrnil" || word == "brdrtbl")
            m_cell.border[m_borderSide] = 0;
        else if (word == "brdrw" && hasParam)
            m_cell.border[m_borderSide] = std::clamp(param, 1, 300);
        else if (word == "brdrcf" && hasParam)
            m_cell.borderColor[m_borderSide] = param;
        return true;
    }
    if (word == "clmgf")
        m_cell.mergeFirst = true;
    else if (word == "clmrg")
        m_cell.merged = true;
    else if (word == "clvmgf")
        m_cell.vMergeFirst = true;
    else if (word == "clvmrg")
        m_cell.vMerged = true;
    else if (word == "clcbpat" && hasParam)
        m_cell.shading = param;
    else if (word == "clvertalc")
        m_cell.vAlign = 1;
    else if (word == "clvertalb")
        m_cell.vAlign = 2;
    else if (word == "clvertalt")
        m_cell.vAlign = 0;
    else if (word == "trgaph" && hasParam)
        m_gap = std::clamp(param, 0, 1440);
    else
        return false;
    return true;
}

void RtfTableBuilder::beforeContent(bool inTable, int spaceBefore)
{
    if (!inTable) {
        if (m_table)
            closeTable(spaceBefore);
        return;
    }
    if (!m_table)
        openTable();
    else if (m_rowEnded) {
        m_table->appendRows(1);
        ++m_row;
        m_col = 0;
        m_rowEnded = false;
    }
    if (m_cursorRow != m_row || m_cursorCol != m_col)
        moveToCell();
}

void RtfTableBuilder::openTable()
{
    const int columns = std::max<int>(1, int(m_rowDef.size()));
    QTextTableFormat f;
    f.setBorder(0);
    f.setCellSpacing(0);
    f.setCellPadding(m_gap / kTwipsPerPixel);
    f.setBorderCollapse(true);
    if (!m_rowDef.empty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (const CellDef &c : m_rowDef) {
            widths.append(QTextLength(QTextLength::FixedLength, std::clamp((c.right - left) / kTwipsPerPixel, 8.0, 2000.0)));
            left = c.right;
        }
        f.setColumnWidthConstraints(widths);
    }
    m_table = m_out.cursor().insertTable(1, columns, f);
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
    c = m_table->lastCursorPosition();
    c.movePosition(QTextCursor::NextCharacter);
    m_table = nullptr;
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::moveToCell()
{
    if (m_col >= m_table->columns()) {
        if (m_table->columns() < kMaxColumns)
            m_table->appendColumns(m_col - m_table->columns() + 1);
        else
            m_col = m_table->columns() - 1;
    }
    QTextCursor &c = m_out.cursor();
    const bool sameCell = m_cursorRow == m_row && m_cursorCol == m_col;
    c = m_table->cellAt(m_row, m_col).lastCursorPosition();
    // Cells over the column limit share the last cell, each in a paragraph of its own.
    if (sameCell || c.block().length() > 1)
        c.insertBlock();
    m_cursorRow = m_row;
    m_cursorCol = m_col;
    m_out.forgetBlockFormat();
}

void RtfTableBuilder::endCell(const RtfParaProps &para)
{
    beforeContent(true);
    m_out.applyBlockFormat(para);
    if (m_col < kMaxColumns - 1)
        ++m_col;
    else
        m_cursorCol = -1;
}

void RtfTableBuilder::endRow()
{
    if (!m_table || m_rowEnded)
        return;
    formatRow();
    m_rowEnded = true;
    m_col = 0;
}

void RtfTableBuilder::formatRow()
{
    const int columns = std::min<int>(int(m_rowDef.size()), m_table->columns());
    for (int col = 0; col < columns; ++col) {
        const CellDef &d = m_rowDef[col];
        QTextTableCell cell = m_table->cellAt(m_row, col);
        QTextTableCellFormat f = cell.format().toTableCellFormat();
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
        cell.setFormat(f);
    }

    for (int col = 0; col < columns; ++col) {
        const CellDef &d = m_rowDef[col];
        if (d.vMergeFirst)
            m_vMergeStart[col] = m_row;
        else if (d.vMerged && m_vMergeStart[col] >= 0)
            m_table->mergeCells(m_vMergeStart[col], col, m_row - m_vMergeStart[col] + 1, 1);
        else
            m_vMergeStart[col] = -1;
    }
    for (int col = 0; col < columns; ++col) {
        if (!m_rowDef[col].mergeFirst)
            continue;
        int span = 1;
        while (col + span < columns && m_rowDef[col + span].merged)
            ++span;
        if (span > 1)
            m_table->mergeCells(m_row, col, 1, span);
        col += span - 1;
    }
}
