/*
 * Redirects XDG_CONFIG_HOME to a temporary folder and restores it on destruction. The folders are
 * created before the variable changes, and writeFile puts content below root().
 */
#include "tests/harness/TempConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempConfig::TempConfig() : m_dir(std::make_unique<QTemporaryDir>())
{
    // qgetenv returns an empty value for an unset variable too, so this flag decides between
    // restoring and unsetting.
    m_hadOld = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_oldValue = qgetenv("XDG_CONFIG_HOME");
    QDir(m_dir->path()).mkpath("config/mirva");
    QDir(m_dir->path()).mkpath("root");
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
}

TempConfig::~TempConfig()
{
    if (m_hadOld)
        qputenv("XDG_CONFIG_HOME", m_oldValue);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempConfig::configHome() const { return m_dir->path() + "/config"; }
QString TempConfig::mirvaDir() const { return configHome() + "/mirva"; }
QString TempConfig::root() const { return m_dir->path() + "/root"; }

QString TempConfig::writeFile(const QString &relativePath, const QByteArray &bytes) const
{
    const QString path = root() + "/" + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}
