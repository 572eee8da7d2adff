/*
 * Carries a database's tables through a byte stream and reads them back. SnapshotWriter gathers
 * tagged values in one buffer and writes it to a descriptor as it fills; deserialize walks the
 * same layout, copies names and definitions, but leaves the rows in the stream and notes only
 * where each begins. Row then decodes a value from those bytes when asked. The field order in
 * begin and beginTable must stay equal to the order deserialize reads, and a writer must call
 * begin, then for each table beginTable and its values row by row, then end.
 */
#include "platform/database/JetSnapshot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace jet {

namespace {

constexpr quint32 kMagic = 0x4d4a5332; // "MJS2"
constexpr quint32 kEnd = 0x454e4421;   // "END!"

// A bound that no real file reaches; a stream beyond it is damaged.
constexpr quint32 kMaxCount = 50'000'000;

// The stream is a plain byte layout in the machine's order (both ends are this program on
// this machine). Text is UTF-16 starting at an even offset, so that the reader can use it
// where it lies.
using Tag = SnapshotWriter::Tag;

// Every read is checked against the end, so a stream cut short or damaged is an error,
// never a read past the buffer; a count is bounded by the bytes left, since every counted
// item takes at least one byte.
class Reader
{
public:
    // Keeps bare pointers into bytes, so the array must outlive the reader and stay unmodified.
    explicit Reader(const QByteArray &bytes, qsizetype at = 0)
        : m_begin(bytes.constData()), m_p(m_begin + at), m_end(m_begin + bytes.size())
    {
    }

    qsizetype offset() const { return m_p - m_begin; }

    template <typename T> T get()
    {
        T v;
        // Copied rather than cast, because one-byte tags and flags leave numbers at unaligned
        // offsets.
        std::memcpy(&v, take(sizeof v), sizeof v);
        return v;
    }
    bool flag() { return get<quint8>() != 0; }
    quint32 count()
    {
        const quint32 n = get<quint32>();
        if (n > kMaxCount || qint64(n) > m_end - m_p)
            throw std::runtime_error("malformed snapshot stream");
        return n;
    }
    // The text where it lies in the stream.
    QStringView textView()
    {
        const quint32 n = get<quint32>();
        // Mirrors the padding in putText. With a tag at offset 8 the length fills 9 to 12, the
        // offset is then 13, one byte is passed and the units start at 14.
        if ((m_p - m_begin) & 1)
            take(1);
        if (qint64(n) > (m_end - m_p) / 2)
            throw std::runtime_error("snapshot stream cut short");
        return QStringView(reinterpret_cast<const char16_t *>(take(size_t(n) * 2)), qsizetype(n));
    }
    // Shares the stream's memory instead of copying it, so the string is good only as long as the
    // storage; ownedValue makes a copy that can outlive it.
    QString rawText()
    {
        const QStringView view = textView();
        return QString::fromRawData(view.data(), view.size());
    }
    QString text()
    {
        // The constructor from pointer and size copies the units, which frees names from the
        // stream's lifetime.
        const QString raw = rawText();
        return QString(raw.constData(), raw.size());
    }
    QByteArray bytes()
    {
        const quint32 n = get<quint32>();
        return QByteArray(take(n), qsizetype(n));
    }
    // Past one value, checking it as value() does.
    void skipValue()
    {
        switch (get<quint8>()) {
        case Tag::NullValue:
        case Tag::FalseValue:
        case Tag::TrueValue: return;
        case Tag::IntValue: take(sizeof(qint32)); return;
        case Tag::DoubleValue: take(sizeof(double)); return;
        // Goes through textView because the padding byte depends on the offset, not on the length
        // alone.
        case Tag::TextValue: textView(); return;
        case Tag::BytesValue: take(get<quint32>()); return;
        default: throw std::runtime_error("malformed snapshot stream");
        }
    }
    QVariant value()
    {
        switch (get<quint8>()) {
        case Tag::NullValue: return {};
        case Tag::IntValue: return get<qint32>();
        case Tag::DoubleValue: return get<double>();
        case Tag::FalseValue: return false;
        case Tag::TrueValue: return true;
        case Tag::TextValue: return rawText();
        case Tag::BytesValue: return bytes();
        default: throw std::runtime_error("malformed snapshot stream");
        }
    }

private:
    const char *m_begin;
    const char *m_p;
    const char *m_end;

    const char *take(size_t n)
    {
        // Compares with the bytes left instead of advancing first, so a huge n cannot carry the
        // pointer past the end.
        if (n > size_t(m_end - m_p))
            throw std::runtime_error("snapshot stream cut short");
        const char *at = m_p;
        m_p += n;
        return at;
    }
};

} // namespace

int Table::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const Index *Table::index(const QString &name) const
{
    for (const Index &idx : indexes)
        if (idx.name.compare(name, Qt::CaseInsensitive) == 0)
            return &idx;
    return nullptr;
}

const Table *Snapshot::table(const QString &name) const
{
    for (const Table &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Values vary in width, so reaching a column means passing all those before it, and later columns
// cost more. The column must be below the table's column count: the walk knows no row end and
// would run on into the next row.
QVariant Row::operator[](size_t column) const
{
    // The stream was checked whole when the snapshot was made.
    Reader in(*m_storage, m_at);
    for (size_t c = 0; c < column; ++c)
        in.skipValue();
    return in.value();
}

// Gives nullopt for Null as well as for numbers, flags and bytes; empty text gives an empty view.
// The view points into the storage.
std::optional<QStringView> Row::text(size_t column) const
{
    Reader in(*m_storage, m_at);
    for (size_t c = 0; c < column; ++c)
        in.skipValue();
    if (in.get<quint8>() != Tag::TextValue)
        return std::nullopt;
    return in.textView();
}

QVariant ownedValue(const QVariant &value)
{
    // Only text can still point into the stream, since the reader copies byte arrays and numbers.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString &text = *static_cast<const QString *>(value.constData());
    return QString(text.constData(), text.size());
}

SnapshotWriter::SnapshotWriter(int fd) : m_fd(fd), m_buffer(size_t(1) << 20) {}

void SnapshotWriter::begin(int jetVersion, quint32 tableCount)
{
    put(kMagic);
    put(qint32(jetVersion));
    put(tableCount);
}

void SnapshotWriter::beginTable(const Table &t, quint32 rowCount)
{
    put(t.name);
    put(t.storedRowCount);
    put(quint32(t.columns.size()));
    for (const Column &c : t.columns) {
        put(c.name);
        put(qint32(c.type));
        put(qint32(c.length));
        put(quint8(c.autoNumber));
    }
    put(quint32(t.indexes.size()));
    for (const Index &i : t.indexes) {
        put(i.name);
        for (bool flag : {i.primary, i.foreign, i.unique, i.ignoreNulls, i.required})
            put(quint8(flag));
        put(qint32(i.indexNumber));
        put(qint32(i.indexDataNumber));
        put(quint32(i.columns.size()));
        for (const IndexColumn &ic : i.columns) {
            put(qint32(ic.column));
            put(quint8(ic.descending));
        }
    }
    // This count, not storedRowCount, tells the reader how many rows follow, so exactly rowCount
    // times the column count of values must come next.
    put(rowCount);
}

void SnapshotWriter::put(const QString &v)
{
    putText(reinterpret_cast<const char16_t *>(v.utf16()), size_t(v.size()));
}

void SnapshotWriter::putText(const char16_t *units, size_t count)
{
    put(quint32(count));
    // Parity is taken from the start of the whole stream, flushed bytes included, as the reader
    // counts it.
    if ((m_flushed + m_used) & 1)
        put(quint8(0));
    append(units, count * sizeof(char16_t));
}

void SnapshotWriter::text(const char16_t *units, size_t count)
{
    put(quint8(TextValue));
    putText(units, count);
}

void SnapshotWriter::bytes(const char *data, size_t size)
{
    put(quint8(BytesValue));
    put(quint32(size));
    append(data, size);
}

void SnapshotWriter::value(const QVariant &v)
{
    switch (v.typeId()) {
    // An invalid QVariant becomes Null, while a null QString goes out as text of length 0.
    case QMetaType::UnknownType: null(); break;
    case QMetaType::Int: integer(v.toInt()); break;
    case QMetaType::Double: number(v.toDouble()); break;
    case QMetaType::Bool: boolean(v.toBool()); break;
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        text(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        bytes(b.constData(), size_t(b.size()));
        break;
    }
    default: throw std::logic_error("value of a type the snapshot does not hold");
    }
}

void SnapshotWriter::end()
{
    // deserialize refuses a stream without this mark, so a writer that stopped early is noticed.
    put(kEnd);
    flush();
}

void SnapshotWriter::append(const void *data, size_t size)
{
    const char *from = static_cast<const char *>(data);
    while (size > 0) {
        // Data may straddle flushes: with 10 bytes free, 24 bytes go in as 10, a flush, then 14.
        if (m_used == m_buffer.size())
            flush();
        const size_t n = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, from, n);
        m_used += n;
        from += n;
        size -= n;
    }
}

void SnapshotWriter::flush()
{
    const char *p = m_buffer.data();
    size_t left = m_used;
    while (left > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted call is repeated.
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("snapshot stream unwritable");
        p += n;
        left -= size_t(n);
    }
    m_flushed += m_used;
    m_used = 0;
}

Snapshot deserialize(QByteArray bytes)
{
    Reader in(bytes);
    if (in.get<quint32>() != kMagic)
        throw std::runtime_error("not a snapshot stream");
    Snapshot s;
    s.jetVersion = in.get<qint32>();
    s.tables.resize(in.count());
    for (Table &t : s.tables) {
        t.name = in.text();
        t.storedRowCount = in.get<quint32>();
        t.columns.resize(in.count());
        for (Column &c : t.columns) {
            c.name = in.text();
            c.type = in.get<qint32>();
            c.length = in.get<qint32>();
            c.autoNumber = in.flag();
        }
        t.indexes.resize(in.count());
        for (Index &i : t.indexes) {
            i.name = in.text();
            for (bool *flag : {&i.primary, &i.foreign, &i.unique, &i.ignoreNulls, &i.required})
                *flag = in.flag();
            i.indexNumber = in.get<qint32>();
            i.indexDataNumber = in.get<qint32>();
            i.columns.resize(in.count());
            for (IndexColumn &ic : i.columns) {
                const qint32 col = in.get<qint32>();
                // Index columns are later used directly as subscripts into the row and column
                // lists, so a bad one must stop here.
                if (col < 0 || size_t(col) >= t.columns.size())
                    throw std::runtime_error("index names a missing column");
                ic.column = col;
                ic.descending = in.flag();
            }
        }
        const quint32 rows = in.count();
        // QByteArray is implicitly shared: this and the final move keep the one buffer that the
        // offsets refer to, without copying the rows.
        t.rows.m_storage = bytes;
        t.rows.m_columns = t.columns.size();
        t.rows.m_starts.reserve(rows);
        for (quint32 r = 0; r < rows; ++r) {
            // An integer, a Null and a flag take 5, 1 and 1 bytes, so a row starting at 100 puts
            // the next at 107. Skipping also checks each value once, which Row relies on later.
            t.rows.m_starts.push_back(in.offset());
            for (size_t c = 0; c < t.columns.size(); ++c)
                in.skipValue();
        }
    }
    if (in.get<quint32>() != kEnd)
        throw std::runtime_error("snapshot stream cut short");
    s.storage = std::move(bytes);
    return s;
}

} // namespace jet
