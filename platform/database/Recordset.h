#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class IndexedFile;
namespace jet {
struct Table;
struct Index;
}

// A recordset over one table of a shared snapshot: a table recordset (all
// rows, an optional current index) or a query result (the rows a query chose,
// in table order). Each recordset keeps its own position.
//
// Positions follow the engine: a new recordset stands on its first row; MoveNext
// past the last row sets Eof(), MovePrevious before the first sets Bof(); moving
// further, or MoveFirst/MoveLast on an empty recordset, is error 3021. A seek that
// finds nothing sets NoMatch() and leaves the recordset at its end (Eof() true,
// no current record). Bof()/Eof() carry this spelling because EOF is a C macro.
class Recordset
{
public:
    Recordset(std::shared_ptr<const IndexedFile> file, const jet::Table &table);
    Recordset(std::shared_ptr<const IndexedFile> file, const jet::Table &table, std::vector<int> rows);
    ~Recordset();
    // The position points into the recordset's own row list: a copy would read another's.
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // The current index by name, letter case ignored (3800 when the table
    // has none of that name); setting it moves to the first row in its order.
    void SetIndex(const QString &name);
    QString Index() const;

    // comparison "=" or ">="; the key is a number or decimal text, compared
    // as the first indexed field's type (3464 when it cannot be converted).
    void Seek(const QString &comparison, const QVariant &key);
    bool NoMatch() const { return m_noMatch; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool Bof() const;
    bool Eof() const;

    // The current row's value (null QVariant for Null); 3265 for an unknown
    // field, 3021 without a current row.
    QVariant Fields(const QString &name) const;
    int RecordCount() const;
    void Close();

private:
    std::shared_ptr<const IndexedFile> m_file;
    const jet::Table *m_table;
    const jet::Index *m_index = nullptr;
    std::vector<int> m_rows;          // table order or the query's rows
    const std::vector<int> *m_order;  // m_rows or the index's order
    int m_pos = 0;                    // -1 before the first row, size() after the last
    bool m_noMatch = false;
    bool m_open = true;
    bool m_isTable = true;

    int size() const { return int(m_order->size()); }
    void checkOpen() const;
};
