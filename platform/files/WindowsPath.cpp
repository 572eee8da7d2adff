#include "platform/files/WindowsPath.h"

#include "platform/files/DriveMap.h"
#include "platform/base/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString join(const QString &folder, const QString &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool entryExists(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// The entry of folder called name in any letter case; null when there is none. Among several
// case variants the smallest name is taken, so the answer does not depend on directory order.
QString findEntry(const QString &folder, const QString &name)
{
    // This direct test makes an exact-case name win, saves a scan, and works in a folder that may
    // be entered but not listed.
    if (entryExists(join(folder, name)))
        return name;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QString best;
    while (const dirent *entry = ::readdir(dir)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0 && (best.isNull() || candidate < best))
            best = candidate;
    }
    ::closedir(dir);
    return best;
}

} // namespace

bool WindowsPath::hasDrive(const QString &path)
{
    return path.size() >= 2 && path[1] == ':' && path[0].isLetter() && path[0].unicode() < 128;
}

QString WindowsPath::resolve(const QString &path)
{
    return resolve(path, DriveMap::current());
}

QString WindowsPath::resolve(const QString &path, const DriveMap &drives)
{
    // ".." takes back one component, as on Windows, but never climbs above the path's root: the
    // drive's folder, or the root of the file system. So a name read from the disc cannot leave
    // its drive. A relative path is taken as the current folder's path followed by its own.
    qsizetype start = 0;
    QString current;
    QStringList parts;
    if (hasDrive(path)) {
        current = drives.readyFolder(path[0]);
        start = 2;
    } else {
        current = "/";
        if (path.isEmpty() || !isSeparator(path[0]))
            parts = QDir::currentPath().split('/', Qt::SkipEmptyParts);
    }

    qsizetype foundParts = parts.size();
    qsizetype i = start;
    while (i < path.size()) {
        qsizetype end = i;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        const QString component = path.mid(i, end - i);
        i = end + 1;
        if (component.isEmpty() || component == ".")
            continue;
        if (component == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            foundParts = std::min(foundParts, parts.size());
            continue;
        }
        const QString folder = parts.isEmpty() ? current : join(current, parts.join('/'));
        const QString match = foundParts == parts.size() ? findEntry(folder, component) : QString();
        parts.append(match.isNull() ? component : match);
        if (!match.isNull())
            ++foundParts;
    }
    if (!parts.isEmpty())
        current = join(current, parts.join('/'));
    return current;
}

bool WindowsPath::isReadableFile(const QString &path)
{
    try {
        const QByteArray name = QFile::encodeName(resolve(path));
        struct stat st;
        // stat follows links, so a link to an ordinary file counts, while a folder does not.
        return ::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(name.constData(), R_OK) == 0;
    } catch (const RuntimeError &) {
        return false;
    }
}

bool WindowsPath::exists(const QString &path)
{
    try {
        return entryExists(resolve(path));
    } catch (const RuntimeError &) {
        return false;
    }
}
