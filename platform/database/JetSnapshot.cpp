#include "platform/database/JetSnapshot.h"

#include <QDataStream>
#include <QIODevice>

#include <stdexcept>

namespace jet {

namespace {

constexpr quint32 kMagic = 0x4d4a5331; // "MJS1"
constexpr quint32 kEnd = 0x454e4421;   // "END!"

// A bound that no real file reaches; a stream beyond it is damaged.
constexpr quint32 kMaxCount = 50'000'000;

// Every counted item takes at least one byte of the stream, which bounds what
// a damaged count can make us allocate.
quint32 readCount(QDataStream &in)
{
    quint32 n = 0;
    in >> n;
    const qint64 left = in.device()->size() - in.device()->pos();
    if (in.status() != QDataStream::Ok || n > kMaxCount || qint64(n) > left)
        throw std::runtime_error("malformed snapshot stream");
    return n;
}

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
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kMagic << qint32(s.jetVersion) << quint32(s.tables.size());
    for (const Table &t : s.tables) {
        out << t.name << t.storedRowCount << quint32(t.columns.size());
        for (const Column &c : t.columns)
            out << c.name << qint32(c.type) << qint32(c.length) << c.autoNumber;
        out << quint32(t.indexes.size());
        for (const Index &i : t.indexes) {
            out << i.name << i.primary << i.foreign << i.unique << i.ignoreNulls << i.required
                << qint32(i.indexNumber) << qint32(i.indexDataNumber) << quint32(i.columns.size());
            for (const IndexColumn &ic : i.columns)
                out << qint32(ic.column) << ic.descending;
        }
        out << quint32(t.rows.size());
        for (const Row &r : t.rows)
            for (const QVariant &v : r)
                out << v;
    }
    out << kEnd;
    return bytes;
}

Snapshot deserialize(const QByteArray &bytes)
{
    QDataStream in(bytes);
    quint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (magic != kMagic)
        throw std::runtime_error("not a snapshot stream");
    Snapshot s;
    s.jetVersion = version;
    s.tables.resize(readCount(in));
    for (Table &t : s.tables) {
        in >> t.name >> t.storedRowCount;
        t.columns.resize(readCount(in));
        for (Column &c : t.columns) {
            qint32 type = 0, length = 0;
            in >> c.name >> type >> length >> c.autoNumber;
            c.type = type;
            c.length = length;
        }
        t.indexes.resize(readCount(in));
        for (Index &i : t.indexes) {
            qint32 number = 0, dataNumber = 0;
            in >> i.name >> i.primary >> i.foreign >> i.unique >> i.ignoreNulls >> i.required
               >> number >> dataNumber;
            i.indexNumber = number;
            i.indexDataNumber = dataNumber;
            i.columns.resize(readCount(in));
            for (IndexColumn &ic : i.columns) {
                qint32 col = 0;
                in >> col >> ic.descending;
                if (col < 0 || size_t(col) >= t.columns.size())
                    throw std::runtime_error("index names a missing column");
                ic.column = col;
            }
        }
        t.rows.resize(readCount(in));
        for (Row &r : t.rows) {
            r.resize(t.columns.size());
            for (QVariant &v : r)
                in >> v;
            if (in.status() != QDataStream::Ok)
                throw std::runtime_error("snapshot stream cut short");
        }
    }
    quint32 end = 0;
    in >> end;
    if (in.status() != QDataStream::Ok || end != kEnd)
        throw std::runtime_error("snapshot stream cut short");
    return s;
}

} // namespace jet
