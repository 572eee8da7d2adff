#pragma once

#include <QString>

// Finds a database file the way the windows name it: "\" or "/" between
// components, doubled separators skipped, each component matched without
// regard to letter case. Linux absolute paths only; the drive-letter map of
// platform/files takes over once it offers a resolver.
struct LocalPath {
    enum State { Found, InvalidPath, FolderMissing, FolderUnreadable, FileMissing };
    State state = InvalidPath;
    QString path;   // the file found, or the path as far as it was resolved

    static LocalPath locate(const QString &name);
};
