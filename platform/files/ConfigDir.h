#pragma once

#include <QString>

// The program's configuration folder: $XDG_CONFIG_HOME/mirva, or ~/.config/mirva when the
// variable is unset or not absolute. Holds the settings file and the drive map.
class ConfigDir
{
public:
    // The folder, created when missing. Read from the environment on every call, so a test
    // that points XDG_CONFIG_HOME elsewhere is seen at once.
    static QString path();
    static QString filePath(const QString &fileName);
};
