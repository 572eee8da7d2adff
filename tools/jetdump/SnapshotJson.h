#pragma once

#include <QJsonObject>
#include <QString>

namespace jet {
struct Snapshot;
}

// The JSON form of a read database: tables, columns, indexes with their
// flags, key columns and order (positions in "rows"), and the rows.
QJsonObject snapshotJson(const jet::Snapshot &snapshot, const QString &file, const QString &onlyTable,
                         bool withRows);
