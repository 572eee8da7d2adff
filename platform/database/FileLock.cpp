/*
 * Shares one flock per database file among the connections of this process. The kernel ties such a
 * lock to the opened file, so two separate opens would conflict with each other even here; the map
 * therefore keeps one descriptor per path and counts its exclusive and shared users. The lock is
 * raised when the first exclusive user comes and lowered when the last one goes.
 */
#include "platform/database/FileLock.h"

#include "platform/database/DatabaseErrors.h"

#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct Holder {
    int fd = -1;
    int exclusive = 0;
    int shared = 0;
    bool lockedExclusive = false;
};

QHash<QString, Holder> &holders()
{
    static QHash<QString, Holder> map;
    return map;
}

// False only when another process holds a conflicting lock.
bool lock(int fd, bool exclusive)
{
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
        return true;
    return errno != EWOULDBLOCK;
}

} // namespace

FileLock::FileLock(const QString &canonicalPath, bool exclusive) : m_path(canonicalPath), m_exclusive(exclusive)
{
    Holder &h = holders()[m_path];
    if (h.fd < 0) {
        h.fd = ::open(m_path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        if (h.fd < 0) {
            holders().remove(m_path);
            throw dberr::error(dberr::DiskError, m_path);
        }
        if (!lock(h.fd, exclusive)) {
            ::close(h.fd);
            holders().remove(m_path);
            throw dberr::error(dberr::FileInUse, m_path);
        }
        h.lockedExclusive = exclusive;
    } else if (exclusive && !h.lockedExclusive) {
        // Converting may drop the shared lock first; take it back on failure.
        if (!lock(h.fd, true)) {
            lock(h.fd, false);
            throw dberr::error(dberr::FileInUse, m_path);
        }
        h.lockedExclusive = true;
    }
    // Counted only after the locking step, so a refused connection leaves the counts as they were.
    ++(exclusive ? h.exclusive : h.shared);
}

FileLock::~FileLock()
{
    Holder &h = holders()[m_path];
    --(m_exclusive ? h.exclusive : h.shared);
    if (h.exclusive + h.shared == 0) {
        ::close(h.fd);
        holders().remove(m_path);
    } else if (h.exclusive == 0 && h.lockedExclusive) {
        // Shared users remain, so the descriptor stays open and other processes may share the file
        // again.
        lock(h.fd, false);
        h.lockedExclusive = false;
    }
}
