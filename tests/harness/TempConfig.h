#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private configuration folder for one test: XDG_CONFIG_HOME points at it while
// the object lives, so the settings file and drive map of the test are its own.
class TempConfig
{
public:
    TempConfig();
    ~TempConfig();

    QString configHome() const;           // what XDG_CONFIG_HOME is set to
    QString mirvaDir() const;             // configHome()/mirva, created
    QString root() const;                 // a scratch folder for content
    QString writeFile(const QString &relativePath, const QByteArray &bytes) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_oldValue;
    bool m_hadOld = false;
};
