/*
 * Resolves a path one component at a time from the root, replacing each with the spelling found on
 * disk. The first component that cannot be resolved ends the walk, and the state tells why.
 */
#include "platform/database/LocalPath.h"

#include <QDir>
#include <QFileInfo>

LocalPath LocalPath::locate(const QString &name)
{
    LocalPath result;
    QString normal = name;
    normal.replace(u'\\', u'/');
    // A drive-letter name such as "C:\data" fails here and keeps the default InvalidPath with an
    // empty path.
    if (!normal.startsWith(u'/') || normal.contains(QChar(0)))
        return result;
    const QStringList parts = normal.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return result;

    QString current = QStringLiteral("/");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        QString next = current + (current.endsWith(u'/') ? QString() : QStringLiteral("/")) + parts[i];
        // The exact spelling wins, and the folder is listed only when that fails. A folder that
        // may be entered but not listed therefore still works for exact names.
        if (!QFileInfo::exists(next)) {
            const QDir dir(current);
            if (!dir.isReadable()) {
                result.state = FolderUnreadable;
                result.path = current;
                return result;
            }
            next.clear();
            for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                if (entry.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    next = dir.filePath(entry);
                    break;
                }
            if (next.isEmpty()) {
                result.state = last ? FileMissing : FolderMissing;
                // Reports the resolved part in its real spelling, followed by the unresolved
                // components as the caller gave them.
                result.path = current + u'/' + parts.mid(i).join(u'/');
                return result;
            }
        }
        if (!last && !QFileInfo(next).isDir()) {
            result.state = FolderMissing;
            result.path = next;
            return result;
        }
        current = next;
    }
    // A folder under the final name counts as FileMissing too.
    result.state = QFileInfo(current).isFile() ? Found : FileMissing;
    result.path = current;
    return result;
}
