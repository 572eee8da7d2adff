#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace jet {
struct Table;
}

// One column's values as LIKE compares them: each row's text (a number as its text, Null as
// no text) with the letter case of every unit folded, all rows one after another in one
// buffer. Built once per snapshot and column, when the column is first searched.
class FoldedColumn
{
public:
    FoldedColumn(const jet::Table &table, int column);

    bool isNull(int row) const { return m_null[size_t(row)]; }
    QStringView text(int row) const;
    // Sets matched[r] for every row whose folded text contains `term` (folded already).
    void markContaining(const QString &term, std::vector<char> &matched) const;

private:
    void reserve(qsizetype units);   // room for that many folded units

    struct Unmap {
        size_t bytes;
        void operator()(QChar *units) const;
    };
    std::unique_ptr<QChar[], Unmap> m_units;   // mapped memory of its own (see reserve)
    QStringView m_text;
    std::vector<qsizetype> m_starts;  // row r is [m_starts[r], m_starts[r + 1])
    std::vector<bool> m_null;
};
