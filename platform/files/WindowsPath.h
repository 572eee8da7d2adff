#pragma once

#include <QString>

class DriveMap;

// Windows paths on Linux: "D:\DOC\\Contents.rtf" becomes the file behind drive D.
// "\" and "/" both separate, empty components are skipped, and every component is found
// without regard to letter case (an exact-case name wins when both exist). ".." takes back the
// component before it and, as at a Windows drive's root, stays put at the drive's folder. A path
// that starts with a separator is taken from the root of the file system, so a Linux absolute
// path stands as it is; a path without drive or leading separator is relative to the current
// folder.
class WindowsPath
{
public:
    // The Linux path. Components that do not exist are kept as written, so the result names the
    // missing file and the caller decides what missing means. Throws RuntimeError 68 or 71 when
    // the drive letter has no folder or its folder cannot be read (see DriveMap::readyFolder).
    static QString resolve(const QString &path);
    static QString resolve(const QString &path, const DriveMap &drives);

    // True when the path names an existing ordinary file that this process may read. Never
    // throws: a missing drive is a missing file here.
    static bool isReadableFile(const QString &path);
    // True when the path names anything that exists (file or folder). Never throws.
    static bool exists(const QString &path);

    static bool isSeparator(QChar c) { return c == '\\' || c == '/'; }
    static bool hasDrive(const QString &path);
};
