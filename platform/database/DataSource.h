#pragma once

#include "platform/database/Query.h"

#include <QObject>
#include <QString>

#include <memory>

class Database;
class Recordset;

// The data control of a window, without a widget: a database name, the open
// options, a record source, and the recordset that Refresh() produced. A list
// bound to it redraws on Refreshed().
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    const QString &DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    bool Exclusive() const { return m_exclusive; }
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    const Query &RecordSource() const { return m_recordSource; }
    void setRecordSource(const Query &source) { m_recordSource = source; }

    // Opens the database (again, when its name or options changed) and runs
    // the record source. On an error the previous recordset stays and the
    // error is thrown to the caller.
    void Refresh();

    // Null before the first successful Refresh().
    ::Recordset *Recordset() const { return m_recordset.get(); }
    bool HoldsRows() const;

signals:
    void Refreshed();

private:
    QString m_databaseName;
    bool m_exclusive = false;
    bool m_readOnly = false;
    Query m_recordSource;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<::Recordset> m_recordset;
};
