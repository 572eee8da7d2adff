/*
 * Turns a database snapshot into one JSON object. snapshotJson walks the tables and passes each
 * column, index and cell to a helper that returns its JSON form. The helpers keep no state, and
 * the output arrays follow the order of the snapshot's own vectors. An index is converted together
 * with its table, because it refers to its key columns by position.
 */
#include "tools/jetdump/SnapshotJson.h"

#include "platform/database/JetSnapshot.h"

#include <QJsonArray>

namespace {

QString typeName(int type)
{
    switch (type) {
    case jet::Boolean: return QStringLiteral("BOOLEAN");
    case jet::Byte: return QStringLiteral("BYTE");
    case jet::Int: return QStringLiteral("INT");
    case jet::Long: return QStringLiteral("LONG");
    case jet::Money: return QStringLiteral("MONEY");
    case jet::Float: return QStringLiteral("FLOAT");
    case jet::Double: return QStringLiteral("DOUBLE");
    case jet::DateTime: return QStringLiteral("SHORT_DATE_TIME");
    case jet::Binary: return QStringLiteral("BINARY");
    case jet::Text: return QStringLiteral("TEXT");
    case jet::Ole: return QStringLiteral("OLE");
    case jet::Memo: return QStringLiteral("MEMO");
    case jet::Guid: return QStringLiteral("GUID");
    case jet::Numeric: return QStringLiteral("NUMERIC");
    case jet::Complex: return QStringLiteral("COMPLEX_TYPE");
    }
    // A code outside the list keeps its number in the name, so the dump goes on and the reader can
    // still tell which code it met.
    return QStringLiteral("UNKNOWN_%1").arg(type);
}

QJsonValue valueJson(const QVariant &v)
{
    // Null is tested first, because the conversions below would turn it into false, 0 or an empty
    // string.
    if (v.isNull())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt();
    case QMetaType::Double: return v.toDouble();
    // Only the size is dumped: a value of 16 bytes becomes "<bytes:16>".
    case QMetaType::QByteArray: return QStringLiteral("<bytes:%1>").arg(v.toByteArray().size());
    default: return v.toString();
    }
}

QJsonObject columnJson(const jet::Column &c, int jetVersion)
{
    QJsonObject o{{"name", c.name}, {"type", typeName(c.type)}, {"length", c.length}};
    // Version 3 counts one byte per character and the other versions two, so a length of 100 gives
    // 100 units or 50.
    if (c.type == jet::Text || c.type == jet::Memo)
        o["lengthInUnits"] = jetVersion == 3 ? c.length : c.length / 2;
    // The key is written only when true; a reader must take its absence as false.
    if (c.autoNumber)
        o["autoNumber"] = true;
    return o;
}

QJsonObject indexJson(const jet::Index &idx, const jet::Table &table)
{
    QJsonArray columns;
    // ic.column is a position in table.columns, so the index must belong to the table passed in.
    for (const jet::IndexColumn &ic : idx.columns)
        columns.append(QJsonObject{{"name", table.columns[size_t(ic.column)].name},
                                   {"order", ic.descending ? "DESC" : "ASC"}});
    QJsonArray order;
    for (int r : idx.order)
        order.append(r);
    return QJsonObject{{"name", idx.name},          {"primary", idx.primary},
                       {"foreign", idx.foreign},    {"unique", idx.unique},
                       {"ignoreNulls", idx.ignoreNulls}, {"required", idx.required},
                       {"indexNumber", idx.indexNumber}, {"indexDataNumber", idx.indexDataNumber},
                       {"columns", columns},        {"order", order}};
}

} // namespace

QJsonObject snapshotJson(const jet::Snapshot &s, const QString &file, const QString &onlyTable, bool withRows)
{
    QJsonArray tables;
    for (const jet::Table &t : s.tables) {
        // An empty onlyTable selects every table. A name that matches none gives an empty "tables"
        // array, not an error.
        if (!onlyTable.isEmpty() && t.name.compare(onlyTable, Qt::CaseInsensitive) != 0)
            continue;
        QJsonArray columns, indexes, rows;
        for (const jet::Column &c : t.columns)
            columns.append(columnJson(c, s.jetVersion));
        for (const jet::Index &idx : t.indexes)
            indexes.append(indexJson(idx, t));
        QJsonObject table{{"name", t.name}, {"rowCount", int(t.rows.size())}, {"columns", columns},
                          {"indexes", indexes}};
        if (withRows) {
            for (const jet::Row &r : t.rows) {
                QJsonArray row;
                for (const QVariant &v : r)
                    row.append(valueJson(v));
                rows.append(row);
            }
            table["rows"] = rows;
        }
        tables.append(table);
    }
    return QJsonObject{{"file", file},
                       {"format", s.jetVersion == 3 ? "V1997 [VERSION_3]" : "V2000 [VERSION_4]"},
                       {"tables", tables}};
}
