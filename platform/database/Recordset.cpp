/*
 * Moves a cursor over rows of a snapshot table, either all of them or a given selection. The
 * position counts within the current order, a list of row numbers that is the recordset's own
 * until SetIndex switches to an index's; reading a field goes from position to row number to
 * value. Seek works only after SetIndex. Positions -1 and size() stand for before the first and
 * after the last row.
 */
#include "platform/database/Recordset.h"

#include "platform/database/DatabaseErrors.h"
#include "platform/database/IndexedFile.h"

#include <numeric>

namespace {

// The seek key as the indexed field's type: numbers for numeric fields, the
// decimal text for text fields.
QVariant keyAsFieldType(const QVariant &key, int type)
{
    const bool textField = type == jet::Text || type == jet::Memo;
    // Null passes through unconverted, whatever the field's type.
    if (key.isNull() || textField)
        return key.isNull() ? key : QVariant(key.toString());
    if (key.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text must be a number as a whole, apart from blanks around it: " 12 " gives 12.0, "12a"
        // is a type mismatch.
        const double number = key.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw dberr::error(dberr::TypeMismatch);
        return number;
    }
    bool ok = false;
    const double number = key.toDouble(&ok);
    if (!ok)
        throw dberr::error(dberr::TypeMismatch);
    return number;
}

} // namespace

Recordset::Recordset(std::shared_ptr<const IndexedFile> file, const jet::Table &table)
    : Recordset(std::move(file), table, {})
{
    // m_order already points to m_rows; it is the address of the vector itself, so resizing here
    // doesn't disturb it.
    m_rows.resize(table.rows.size());
    std::iota(m_rows.begin(), m_rows.end(), 0);
    m_isTable = true;
}

// The table must belong to the given file: only a pointer to it is kept, and m_file is what keeps
// it alive.
Recordset::Recordset(std::shared_ptr<const IndexedFile> file, const jet::Table &table, std::vector<int> rows)
    : m_file(std::move(file)), m_table(&table), m_rows(std::move(rows)), m_order(&m_rows), m_isTable(false)
{
}

Recordset::~Recordset() = default;

void Recordset::checkOpen() const
{
    if (!m_open)
        throw dberr::error(dberr::ObjectClosed);
}

void Recordset::SetIndex(const QString &name)
{
    checkOpen();
    if (!m_isTable)
        throw dberr::error(dberr::InvalidOperation);
    const jet::Index *idx = m_table->index(name);
    if (!idx || idx->columns.empty())
        throw dberr::error(dberr::IndexNotFound, name);
    // Nothing changes until both checks have passed, so a failed call leaves the former index and
    // position in place.
    m_index = idx;
    m_order = &idx->order;
    m_pos = 0;
    m_noMatch = false;
}

QString Recordset::Index() const
{
    return m_index ? m_index->name : QString();
}

void Recordset::Seek(const QString &comparison, const QVariant &key)
{
    checkOpen();
    if (!m_index)
        throw dberr::error(dberr::OperationNeedsIndex);
    const QString op = comparison.trimmed();
    if (op != u"=" && op != u">=")
        throw dberr::error(dberr::InvalidOperation);
    // Only the index's first column is compared with the key, also when the index has several.
    const jet::IndexColumn &first = m_index->columns.front();
    const int type = m_table->columns[size_t(first.column)].type;
    const SortKey wanted = SortKey::of(keyAsFieldType(key, type), type);

    const IndexedFile::SeekResult found = m_file->seek(*m_table, *m_index, wanted);
    m_pos = int(found.position);
    // With "=", a position whose key differs is a miss; with ">=" it is the answer, and only
    // running off the end is a miss.
    m_noMatch = m_pos == size() || (op == u"=" && !found.equal);
    // A miss leaves the cursor at the end, so Eof() is true and Fields throws until the cursor is
    // moved to a row.
    if (m_noMatch)
        m_pos = size();
}

void Recordset::MoveFirst()
{
    checkOpen();
    if (size() == 0)
        throw dberr::error(dberr::NoCurrentRecord);
    m_pos = 0;
}

void Recordset::MoveLast()
{
    checkOpen();
    if (size() == 0)
        throw dberr::error(dberr::NoCurrentRecord);
    m_pos = size() - 1;
}

void Recordset::MoveNext()
{
    checkOpen();
    if (Eof())
        throw dberr::error(dberr::NoCurrentRecord);
    // May step from the last row to size(), which is Eof; only a further call throws.
    ++m_pos;
}

void Recordset::MovePrevious()
{
    checkOpen();
    if (Bof())
        throw dberr::error(dberr::NoCurrentRecord);
    --m_pos;
}

bool Recordset::Bof() const
{
    checkOpen();
    // An empty recordset is at Bof and Eof at once, whatever the position.
    return size() == 0 || m_pos < 0;
}

bool Recordset::Eof() const
{
    checkOpen();
    return size() == 0 || m_pos >= size();
}

QVariant Recordset::Fields(const QString &name) const
{
    checkOpen();
    const int column = m_table->columnIndex(name);
    if (column < 0)
        throw dberr::error(dberr::FieldNotFound, name);
    if (Bof() || Eof())
        throw dberr::error(dberr::NoCurrentRecord);
    // Copied, as the text in a row points into the snapshot's storage and the caller may keep the
    // value longer than this recordset.
    return jet::ownedValue(m_table->rows[size_t((*m_order)[size_t(m_pos)])][size_t(column)]);
}

int Recordset::RecordCount() const
{
    checkOpen();
    return size();
}

void Recordset::Close()
{
    // Only marks the recordset closed; its share of the file is held until destruction.
    m_open = false;
}
