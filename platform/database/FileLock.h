#pragma once

#include <QString>

// The advisory lock that makes the exclusive option hold toward other
// processes while any number of connections of this process share the file.
// Exclusive connections hold a whole-file exclusive lock, others a shared
// one; a file system without locks leaves the file unlocked.
class FileLock
{
public:
    // Throws error 3045 when another process holds a conflicting lock.
    FileLock(const QString &canonicalPath, bool exclusive);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    QString m_path;
    bool m_exclusive;
};
