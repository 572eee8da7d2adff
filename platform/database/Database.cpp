/*
 * Ties a database name to a locked file and a shared snapshot of its tables. The constructor
 * resolves the name, takes the lock on the resulting path and only then loads the file, so a file
 * that another process holds exclusively is refused before it is read. After Close, checkOpen
 * makes access to the tables throw ObjectClosed.
 */
#include "platform/database/Database.h"

#include "platform/database/DatabaseErrors.h"
#include "platform/database/DatabaseFile.h"
#include "platform/database/FileLock.h"
#include "platform/database/IndexedFile.h"
#include "platform/database/Recordset.h"

Database::Database(const QString &name, bool exclusive, bool readOnly)
    : m_name(name), m_exclusive(exclusive), m_readOnly(readOnly)
{
    const QString path = locateDatabaseFile(name);
    m_lock = std::make_unique<FileLock>(path, exclusive);
    m_file = sharedIndexedFile(path);
}

Database::~Database() = default;

void Database::checkOpen() const
{
    if (!m_file)
        throw dberr::error(dberr::ObjectClosed);
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &tableName)
{
    checkOpen();
    const jet::Table *table = m_file->snapshot().table(tableName);
    if (!table)
        throw dberr::error(dberr::TableNotFound, tableName);
    // The recordset shares ownership of the file, so its table outlives Close.
    return std::make_unique<Recordset>(m_file, *table);
}

void Database::Close()
{
    m_file.reset();
    m_lock.reset();
}

const jet::Snapshot &Database::Snapshot() const
{
    checkOpen();
    return m_file->snapshot();
}

std::shared_ptr<const IndexedFile> Database::File() const
{
    checkOpen();
    return m_file;
}

std::unique_ptr<Database> OpenDatabase(const QString &name, bool exclusive, bool readOnly)
{
    return std::make_unique<Database>(name, exclusive, readOnly);
}
