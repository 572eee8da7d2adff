#pragma once

#include <QString>

class DriveMap;

// The directory query of the CD check: which ordinary file matches a pattern.
class DirQuery
{
public:
    // The name (without folder) of the first ordinary file whose path matches the pattern, or an
    // empty string when none does. The folder part is a Windows path (see WindowsPath); the last
    // component may hold "*" and "?" and is matched without regard to letter case, "*.*" meaning
    // every file. A pattern that ends in a separator matches every file of that folder. Folders
    // and hidden files (a leading dot) never count; "first" is the smallest name, so the answer
    // does not depend on directory order.
    // Throws RuntimeError 68 or 71 for the drive (see DriveMap::readyFolder) and 76 "Path not
    // found" when the folder part does not exist.
    static QString firstMatch(const QString &pattern);
    static QString firstMatch(const QString &pattern, const DriveMap &drives);

    // Windows wildcard match, any letter case.
    static bool matches(const QString &wildcard, const QString &name);
};
