/*
 * Runs a stored query against a database connection that is kept between refreshes while its name
 * and options stay the same.
 */
#include "platform/database/DataSource.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource() = default;

void DataSource::Refresh()
{
    // A new connection stays local until the query has run, so an error in either step leaves the
    // old connection and recordset in place.
    std::unique_ptr<Database> db;
    Database *target = m_db.get();
    if (!target || target->Name() != m_databaseName || target->Exclusive() != m_exclusive ||
        target->ReadOnly() != m_readOnly) {
        db = std::make_unique<Database>(m_databaseName, m_exclusive, m_readOnly);
        target = db.get();
    }
    std::unique_ptr<::Recordset> result = m_recordSource.Run(*target);
    if (db) {
        m_recordset.reset();
        m_db = std::move(db);
    }
    m_recordset = std::move(result);
    emit Refreshed();
}

bool DataSource::HoldsRows() const
{
    return m_recordset && m_recordset->RecordCount() > 0;
}
