#include "platform/database/JetSnapshot.h"

#include <cstring>
#include <stdexcept>

namespace jet {

namespace {

constexpr quint32 kMagic = 0x4d4a5332; // "MJS2"
constexpr quint32 kEnd = 0x454e4421;   // "END!"

// A bound that no real file reaches; a stream beyond it is damaged.
constexpr quint32 kMaxCount = 50'000'000;

// Value tags. The stream is a plain byte layout in the machine's order (both ends are this
// program on this machine): a 100,000-row table goes through it in a few milliseconds.
enum : quint8 { NullValue, IntValue, DoubleValue, FalseValue, TrueValue, TextValue, BytesValue };

class Writer
{
public:
    template <typename T> void put(T v) { m_bytes.append(reinterpret_cast<const char *>(&v), sizeof v); }
    void put(bool v) { put(quint8(v)); }
    void put(const QString &v)
    {
        put(quint32(v.size()));
        m_bytes.append(reinterpret_cast<const char *>(v.utf16()), v.size() * qsizetype(sizeof(char16_t)));
    }
    void put(const QByteArray &v)
    {
        put(quint32(v.size()));
        m_bytes.append(v);
    }
    void put(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::UnknownType: put(quint8(NullValue)); break;
        case QMetaType::Int: put(quint8(IntValue)); put(qint32(v.toInt())); break;
        case QMetaType::Double: put(quint8(DoubleValue)); put(v.toDouble()); break;
        case QMetaType::Bool: put(quint8(v.toBool() ? TrueValue : FalseValue)); break;
        case QMetaType::QString: put(quint8(TextValue)); put(*static_cast<const QString *>(v.constData())); break;
        case QMetaType::QByteArray:
            put(quint8(BytesValue));
            put(*static_cast<const QByteArray *>(v.constData()));
            break;
        default: throw std::logic_error("value of a type the snapshot does not hold");
        }
    }
    void reserve(qsizetype size) { m_bytes.reserve(size); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Every read is checked against the end, so a stream cut short or damaged is an error,
// never a read past the buffer; a count is bounded by the bytes left, since every counted
// item takes at least one byte.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    template <typename T> T get()
    {
        T v;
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
    QString text()
    {
        const quint32 n = get<quint32>();
        if (qint64(n) > (m_end - m_p) / 2)
            throw std::runtime_error("snapshot stream cut short");
        return QString(reinterpret_cast<const QChar *>(take(n * 2)), qsizetype(n));
    }
    QByteArray bytes()
    {
        const quint32 n = get<quint32>();
        return QByteArray(take(n), qsizetype(n));
    }
    QVariant value()
    {
        switch (get<quint8>()) {
        case NullValue: return {};
        case IntValue: return get<qint32>();
        case DoubleValue: return get<double>();
        case FalseValue: return false;
        case TrueValue: return true;
        case TextValue: return text();
        case BytesValue: return bytes();
        default: throw std::runtime_error("malformed snapshot stream");
        }
    }

private:
    const char *m_p;
    const char *m_end;

    const char *take(size_t n)
    {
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

QByteArray serialize(const Snapshot &s)
{
    Writer out;
    qsizetype values = 0;
    for (const Table &t : s.tables)
        values += qsizetype(t.rows.size() * t.columns.size());
    out.reserve(64 + values * 16);
    out.put(kMagic);
    out.put(qint32(s.jetVersion));
    out.put(quint32(s.tables.size()));
    for (const Table &t : s.tables) {
        out.put(t.name);
        out.put(t.storedRowCount);
        out.put(quint32(t.columns.size()));
        for (const Column &c : t.columns) {
            out.put(c.name);
            out.put(qint32(c.type));
            out.put(qint32(c.length));
            out.put(c.autoNumber);
        }
        out.put(quint32(t.indexes.size()));
        for (const Index &i : t.indexes) {
            out.put(i.name);
            for (bool flag : {i.primary, i.foreign, i.unique, i.ignoreNulls, i.required})
                out.put(flag);
            out.put(qint32(i.indexNumber));
            out.put(qint32(i.indexDataNumber));
            out.put(quint32(i.columns.size()));
            for (const IndexColumn &ic : i.columns) {
                out.put(qint32(ic.column));
                out.put(ic.descending);
            }
        }
        out.put(quint32(t.rows.size()));
        for (const Row &r : t.rows)
            for (const QVariant &v : r)
                out.put(v);
    }
    out.put(kEnd);
    return out.take();
}

Snapshot deserialize(const QByteArray &bytes)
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
                if (col < 0 || size_t(col) >= t.columns.size())
                    throw std::runtime_error("index names a missing column");
                ic.column = col;
                ic.descending = in.flag();
            }
        }
        t.rows.resize(in.count());
        for (Row &r : t.rows) {
            r.reserve(t.columns.size());
            for (size_t c = 0; c < t.columns.size(); ++c)
                r.push_back(in.value());
        }
    }
    if (in.get<quint32>() != kEnd)
        throw std::runtime_error("snapshot stream cut short");
    return s;
}

} // namespace jet
