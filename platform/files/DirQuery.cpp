/*
 * Answers a file pattern by scanning one folder and keeping the smallest matching name. firstMatch
 * splits the pattern into folder and wildcard, has WindowsPath turn the folder part into a Linux
 * path through the drive map, and tests directory entries with matches and then isOrdinaryFile.
 */
#include "platform/files/DirQuery.h"

#include "platform/files/DriveMap.h"
#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

bool isOrdinaryFile(const QString &folder, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    // Some file systems report no entry type, so unknown entries take the same stat call as links;
    // a dangling link fails it and does not count.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // A link counts by what it points at.
    struct stat st;
    const QByteArray path = QFile::encodeName(folder) + '/' + entry->d_name;
    return ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool DirQuery::matches(const QString &wildcard, const QString &name)
{
    // Greedy match with one backtrack point: the last "*" seen.
    qsizetype w = 0, n = 0, star = -1, starName = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && (wildcard[w] == '?' || (wildcard[w] != '*' && sameLetter(wildcard[w], name[n])))) {
            ++w;
            ++n;
        } else if (w < wildcard.size() && wildcard[w] == '*') {
            star = w++;
            starName = n;
        } else if (star >= 0) {
            // The last star swallows one more character and matching resumes behind it: "a*b" on
            // "aXbYb" first pairs its b with the middle one, then retries until it reaches the
            // final b.
            w = star + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == '*')
        ++w;
    return w == wildcard.size();
}

QString DirQuery::firstMatch(const QString &pattern)
{
    return firstMatch(pattern, DriveMap::current());
}

QString DirQuery::firstMatch(const QString &pattern, const DriveMap &drives)
{
    qsizetype cut = pattern.size();
    while (cut > 0 && !WindowsPath::isSeparator(pattern[cut - 1]))
        --cut;
    // "D:*.rtf" names the drive's root as its folder.
    if (cut == 0 && WindowsPath::hasDrive(pattern))
        cut = 2;
    QString wildcard = pattern.mid(cut);
    // Taken literally, "*.*" would demand a dot and miss a name such as README.
    if (wildcard.isEmpty() || wildcard == "*.*")
        wildcard = "*";

    const QString folder = WindowsPath::resolve(pattern.left(cut), drives);
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        throw RuntimeError(76, "Path not found");
    QString first;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        // The name tests come first, leaving the possible stat call to names that would replace
        // the current best.
        if ((first.isNull() || name < first) && matches(wildcard, name) && isOrdinaryFile(folder, entry))
            first = name;
    }
    ::closedir(dir);
    return first.isNull() ? QString("") : first;
}
