#pragma once

#include "RtfFormat.h"
#include "RtfParagraphBorder.h"
#include "RtfWordTable.h"

#include <vector>

class QTextTable;
class RtfColorTable;
class RtfDocumentBuilder;

// Turns RTF's row-by-row tables (\trowd ... \cellx, \cell, \row) into one
// QTextTable per run of rows. As in word processors, the table's columns are the
// distinct cell boundaries of all its rows, and each cell spans the columns between
// its left and right boundary, so rows with different boundaries still line up.
// Column count is capped: boundaries beyond kMaxColumns are left out and their cells
// share a neighbour's columns. Nested rows are flattened into their outer cell by the reader.
// Paragraph borders are drawn here too, as one-cell tables around the bordered paragraphs.
class RtfTableBuilder
{
public:
    static constexpr int kMaxColumns = 64;

    RtfTableBuilder(RtfDocumentBuilder &out, const RtfColorTable &colors);

    // The row and cell definition words.
    enum class Word : unsigned char {
        RowDefaults, CellBoundary,
        CellBorderTop, CellBorderLeft, CellBorderBottom, CellBorderRight,   // in the order of the sides
        UndrawnBorder,   // a row's, the page's or a character's border
        MergeFirst, Merged, VMergeFirst, VMerged, CellShading, VAlignTop, VAlignCenter, VAlignBottom, Gap,
    };
    static const RtfWordTable<Word> &words();
    void controlWord(Word word, bool hasParam, int param);
    // A border word: describes the cell side named last; false when the side named last is a
    // paragraph's, whose border the word then describes.
    bool borderWord(RtfBorderWord word, bool hasParam, int param);

    // Called before any content of a paragraph: opens the table, a new row or the
    // next cell, or closes the table when the paragraph is not in one; then the
    // paragraph's space before (twips) becomes the table's space below.
    void beforeContent(bool inTable, int spaceBefore = 0);
    // Starts a paragraph outside a table: a paragraph with a border goes into a one-cell
    // table that draws it, shared with the paragraphs just before it of the same border.
    void startParagraph(const RtfParaProps &para);
    void endCell(const RtfParaProps &para);
    void endRow();
    // The document ends: closes an open border box.
    void finish();

private:
    struct CellDef {
        int right = 0;
        bool mergeFirst = false, merged = false, vMergeFirst = false, vMerged = false;
        int border[4] = {0, 0, 0, 0};   // top, left, bottom, right: width in twips, 0 none
        int borderColor[4] = {0, 0, 0, 0};
        int shading = 0;
        int vAlign = 0;                 // 0 top, 1 centre, 2 bottom
    };

    // The grid columns one cell of the current row covers.
    struct Placement {
        int start = 0, span = 1;
    };

    void openBox(const RtfParaProps &para);
    void closeBox(int spaceBelow);
    void openTable();
    void closeTable(int spaceBelow);
    // Gives the table a row for m_row, and a few empty ones below it for the rows to come.
    void appendRows();
    void removeSpareRows();
    // The current row's cells from that grid column on get the format of a new table's cells.
    void clearCellFormats(int fromColumn);
    void beforeNewColumns();
    // Adds the current row's boundaries to the grid and works out which columns its cells cover.
    void placeRow();
    // Makes `right` a grid boundary before grid column `index`; false at the column limit.
    bool insertBoundary(int index, int right);
    void setColumnWidths();
    int columnOf(int cell) const;
    void moveToCell();
    void formatRow();

    RtfDocumentBuilder &m_out;
    const RtfColorTable &m_colors;

    std::vector<CellDef> m_rowDef;
    CellDef m_cell;
    static constexpr int kRowSide = 4, kParagraphSide = 5;
    // The cell side (0 to 3) that \brdr... words describe; kRowSide for borders that are not
    // drawn (a row's, the page's, a character's), kParagraphSide for a paragraph's; -1 none.
    int m_borderSide = -1;
    int m_gap = 108;

    QTextTable *m_table = nullptr;
    int m_columns = 0;          // the table's, counted here: asking the table rebuilds its cell grid
    std::vector<int> m_grid;    // right boundary of each grid column, twips, ascending
    std::vector<Placement> m_placements;   // of the current row's defined cells
    static constexpr int kMaxSpareRows = 32;
    int m_rows = 0;             // the table's: the rows written, the current one and empty ones
    static constexpr int kPatternFromRows = 4;
    bool m_patternRow = false;  // the last row is kept empty: new rows copy its first cell's format
    int m_row = 0, m_col = 0;   // m_col counts the row's cells, not grid columns
    int m_cursorRow = -1, m_cursorCol = -1;
    bool m_rowEnded = false;
    std::vector<int> m_vMergeStart;
    QTextTable *m_box = nullptr;         // the open border box of paragraphs
    std::array<RtfBorder, 4> m_boxBorders;   // per grid column: first row of an open vertical merge
};
