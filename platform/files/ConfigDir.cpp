/*
 * Works out the configuration folder from the environment, with the home folder as fallback, and
 * asks for its creation before returning any path.
 */
#include "platform/files/ConfigDir.h"

#include <QDir>

QString ConfigDir::path()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative value.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.config";
    const QString folder = QDir::cleanPath(base + "/mirva");
    QDir().mkpath(folder);
    return folder;
}

QString ConfigDir::filePath(const QString &fileName)
{
    return path() + "/" + fileName;
}
