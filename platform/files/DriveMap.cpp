/*
 * Gives mounted volumes and user-chosen folders Windows drive letters, and checks that a letter's
 * folder can be read. fromFiles builds a map from three text files: drives.ini entries take their
 * letters first, then disc and removable volumes from the mount table fill free letters from D on.
 * It also keeps the mounted points and the fstab points, which readyFolder compares to detect a
 * mount point with nothing mounted. Folders are compared as text, so each path passes through
 * QDir::cleanPath before it is stored.
 */
#include "platform/files/DriveMap.h"

#include "platform/files/ConfigDir.h"
#include "platform/base/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace {

// Empty means the default system path; setSystemTables replaces both, and current() looks at them
// on each call.
QString g_mountInfo;
QString g_fstab;

const char kDefaultMountInfo[] = "/proc/self/mountinfo";
const char kDefaultFstab[] = "/etc/fstab";

// A file that cannot be opened reads as no lines, so a missing drives.ini or fstab simply adds
// nothing.
QList<QByteArray> readLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

// Mount tables write blanks, tabs, newlines and backslashes in names as \ooo.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // "\040" is octal for 32, a blank: the jump covers three of its four characters and the
        // loop's own step the last. A backslash without three octal digits after it is copied as
        // it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int code = digits.toInt(&ok, 8);
            if (ok) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QDir::cleanPath(QFile::decodeName(out));
}

QList<QByteArray> fields(const QByteArray &line)
{
    return line.simplified().split(' ');
}

struct MountTable
{
    QSet<QString> mounted;
    QStringList volumes; // CD-ROM and removable volumes, by mount point
};

MountTable readMountInfo(const QString &fileName)
{
    MountTable table;
    for (const QByteArray &line : readLines(fileName)) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const QList<QByteArray> f = fields(line);
        // The optional fields vary in number, so the type is found from the dash: in "36 35 11:0 /
        // /mnt/cd ro shared:1 - iso9660 /dev/sr0 ro" the dash is field 7 and the type field 8,
        // counted from 0.
        const qsizetype dash = f.indexOf("-");
        if (f.size() < 5 || dash < 5 || dash + 1 >= f.size())
            continue;
        const QString point = unescapeMountField(f[4]);
        const QByteArray type = f[dash + 1];
        table.mounted.insert(point);
        const bool disc = type == "iso9660" || type == "udf";
        const bool removable = point.startsWith("/media/") || point.startsWith("/run/media/");
        if (disc || removable)
            table.volumes.append(point);
    }
    // Letters are handed out in this order, so sorting makes them independent of mount order; a
    // point mounted over twice gets one letter.
    table.volumes.sort();
    table.volumes.removeDuplicates();
    return table;
}

QSet<QString> readFstabPoints(const QString &fileName)
{
    QSet<QString> points;
    for (const QByteArray &line : readLines(fileName)) {
        const QList<QByteArray> f = fields(line);
        if (f.size() < 2 || f[0].startsWith('#') || !f[1].startsWith('/'))
            continue;
        points.insert(unescapeMountField(f[1]));
    }
    return points;
}

// The [Drives] entries of drives.ini: "D=/media/cdrom" (or "D:=..."), first entry of a
// letter wins. The file is the user's own Linux text, so it is read as UTF-8.
QList<Drive> readDriveEntries(const QString &fileName)
{
    QList<Drive> drives;
    bool inDrives = false;
    for (const QByteArray &raw : readLines(fileName)) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            inDrives = end > 0 && line.mid(1, end - 1).trimmed().compare("Drives", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inDrives || eq < 0 || line.startsWith(';'))
            continue;
        QString key = line.left(eq).trimmed();
        if (key.endsWith(':'))
            key.chop(1);
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.mid(1, value.size() - 2);
        if (key.size() != 1 || key[0].toUpper() < 'A' || key[0].toUpper() > 'Z' || value.isEmpty())
            continue;
        const QChar letter = key[0].toUpper();
        const bool taken = std::any_of(drives.cbegin(), drives.cend(),
                                       [letter](const Drive &d) { return d.letter == letter; });
        // A relative folder is taken from the working directory. The cleaned form has no trailing
        // slash, which lets fromFiles recognise a volume that already has an entry.
        if (!taken)
            drives.append({letter, QDir::cleanPath(QFileInfo(value).absoluteFilePath()), true});
    }
    return drives;
}

} // namespace

DriveMap DriveMap::current()
{
    return fromFiles(ConfigDir::filePath("drives.ini"),
                     g_mountInfo.isEmpty() ? QString(kDefaultMountInfo) : g_mountInfo,
                     g_fstab.isEmpty() ? QString(kDefaultFstab) : g_fstab);
}

void DriveMap::setSystemTables(const QString &mountInfo, const QString &fstab)
{
    g_mountInfo = mountInfo;
    g_fstab = fstab;
}

DriveMap DriveMap::fromFiles(const QString &drivesIni, const QString &mountInfo, const QString &fstab)
{
    DriveMap map;
    map.m_drives = readDriveEntries(drivesIni);
    const MountTable table = readMountInfo(mountInfo);
    map.m_mounted = table.mounted;
    map.m_fstabPoints = readFstabPoints(fstab);

    QChar next = 'D';
    for (const QString &volume : table.volumes) {
        const bool named = std::any_of(map.m_drives.cbegin(), map.m_drives.cend(),
                                       [&volume](const Drive &d) { return d.folder == volume; });
        if (named)
            continue;
        // With only E taken by drives.ini, three new volumes get D, F and G. Once Z is passed, the
        // remaining volumes get no letter.
        while (next <= 'Z' && map.find(next))
            next = QChar(next.unicode() + 1);
        if (next > 'Z')
            break;
        map.m_drives.append({next, volume, false});
    }
    std::sort(map.m_drives.begin(), map.m_drives.end(),
              [](const Drive &a, const Drive &b) { return a.letter < b.letter; });
    return map;
}

// The pointer leads into this map's own list and is valid only while the map lives unchanged.
const Drive *DriveMap::find(QChar letter) const
{
    const QChar upper = letter.toUpper();
    for (const Drive &drive : m_drives) {
        if (drive.letter == upper)
            return &drive;
    }
    return nullptr;
}

bool DriveMap::isEmptyMountPoint(const QString &folder) const
{
    const QString clean = QDir::cleanPath(folder);
    // fstab names a mount there and the mount table shows none, so opening the folder would reach
    // only the bare directory underneath.
    return m_fstabPoints.contains(clean) && !m_mounted.contains(clean);
}

QString DriveMap::readyFolder(QChar letter) const
{
    const Drive *drive = find(letter);
    if (!drive)
        throw RuntimeError(68, "Device unavailable");
    const QFileInfo info(drive->folder);
    // Listing a folder needs read permission and reaching the files in it needs search permission,
    // so both are asked for.
    const bool readable = info.isDir() && ::access(QFile::encodeName(drive->folder).constData(), R_OK | X_OK) == 0;
    if (!readable || isEmptyMountPoint(drive->folder))
        throw RuntimeError(71, "Disk not ready");
    return drive->folder;
}

QString DriveMap::displayName(const Drive &drive)
{
    return QString("%1: [%2]").arg(drive.letter.toLower()).arg(drive.folder);
}
