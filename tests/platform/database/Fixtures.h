#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The real Access-made files and their independent readings.
inline QString jetFixtureDir()
{
    return QStringLiteral(MIRVA_SHARED_DIR "/fixtures/jet");
}

inline QString jetFixture(const QString &relative)
{
    return QDir(jetFixtureDir()).absoluteFilePath(relative);
}

// Relative names ("V1997/testV1997.mdb"), as test parameters.
inline std::vector<std::string> jetFixtureFiles()
{
    std::vector<std::string> files;
    for (const QString version : {"V1997", "V2000", "V2003"})
        for (const QString &name : QDir(jetFixture(version)).entryList({"*.mdb"}, QDir::Files, QDir::Name))
            files.push_back((version + u'/' + name).toStdString());
    return files;
}
