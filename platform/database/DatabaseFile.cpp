#include "platform/database/DatabaseFile.h"

#include "platform/database/DatabaseErrors.h"
#include "platform/files/WindowsPath.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The drive map's "Device unavailable": the letter names no drive at all.
constexpr int kDeviceUnavailable = 68;

bool statPath(const QString &path, struct stat &st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool canOpen(const QString &path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// The file's folder is missing: was it because a folder on the way cannot be searched?
int missingFolderError(const QString &resolved)
{
    QString folder = QFileInfo(resolved).path();
    struct stat st{};
    while (!statPath(folder, st) && folder != QLatin1String("/"))
        folder = QFileInfo(folder).path();
    if (S_ISDIR(st.st_mode) && !canOpen(folder, R_OK | X_OK))
        return dberr::DiskError;
    return dberr::InvalidPath;
}

} // namespace

QString locateDatabaseFile(const QString &name)
{
    // A NUL would end the name early and open another file than the one named.
    if (name.trimmed().isEmpty() || name.contains(QChar(0)))
        throw dberr::error(dberr::InvalidPath, name);

    QString resolved;
    try {
        resolved = WindowsPath::resolve(name);
    } catch (const RuntimeError &e) {
        throw dberr::error(e.Number() == kDeviceUnavailable ? dberr::InvalidPath : dberr::DiskError, name);
    }

    struct stat st;
    if (statPath(resolved, st)) {
        if (!S_ISREG(st.st_mode))
            throw dberr::error(dberr::FileNotFound, name);
        if (!canOpen(resolved, R_OK))
            throw dberr::error(dberr::DiskError, name);
        return QFileInfo(resolved).canonicalFilePath();
    }
    const QString folder = QFileInfo(resolved).path();
    if (!statPath(folder, st) || !S_ISDIR(st.st_mode))
        throw dberr::error(missingFolderError(resolved), name);
    if (!canOpen(folder, R_OK | X_OK))
        throw dberr::error(dberr::DiskError, name);
    throw dberr::error(dberr::FileNotFound, name);
}
