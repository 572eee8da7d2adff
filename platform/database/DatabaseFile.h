#pragma once

#include <QString>

// The file behind a database name as the windows build it: a Windows path ("S:\MDB\GAD.Mdb",
// "\" or "/", doubled separators, any letter case on disk) or a Linux path, resolved through
// the drive map. Returns the canonical path of a readable file. Every way of not reaching the
// file is an engine error below 3099, which the windows turn into the CD message:
//   3044 an invalid name, a drive letter that no map gives, a missing folder;
//   3043 a drive that is not ready (its folder gone or an empty mount point), a folder or file
//        that cannot be read;
//   3024 a missing file (also when the name is a folder).
QString locateDatabaseFile(const QString &name);
