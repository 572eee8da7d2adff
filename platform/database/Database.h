#pragma once

#include <QString>

#include <memory>

class FileLock;
class IndexedFile;
class Recordset;
namespace jet {
struct Snapshot;
}

// One connection to a database file. The file's tables are read once per
// process (per path, size and modification time) and shared by every
// connection; each connection and recordset keeps its own positions. Only
// reading is offered: the read-only option is accepted and always holds.
class Database
{
public:
    // The name is a Windows or Linux path (see locateDatabaseFile for the errors
    // of a file that cannot be reached). Further errors: 3045 file held
    // exclusively by another process (or held at all, when exclusive), 3343 not
    // a readable database file.
    Database(const QString &name, bool exclusive, bool readOnly);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // A table recordset on the first row in table order; 3078 for an unknown table.
    std::unique_ptr<Recordset> OpenRecordset(const QString &tableName);
    // Releases the lock and this connection's hold on the snapshot; open
    // recordsets keep reading the snapshot they were opened on.
    void Close();

    const QString &Name() const { return m_name; }
    bool Exclusive() const { return m_exclusive; }
    bool ReadOnly() const { return m_readOnly; }
    // The whole file as read, for tools that print it.
    const jet::Snapshot &Snapshot() const;
    std::shared_ptr<const IndexedFile> File() const;

private:
    QString m_name;
    bool m_exclusive;
    bool m_readOnly;
    std::unique_ptr<FileLock> m_lock;
    std::shared_ptr<const IndexedFile> m_file;

    void checkOpen() const;
};

std::unique_ptr<Database> OpenDatabase(const QString &name, bool exclusive, bool readOnly);
