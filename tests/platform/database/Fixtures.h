#pragma once

#include "platform/base/RuntimeError.h"
#include "tests/harness/SharedFolder.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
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

// The tests that read those files start with this.
#define MIRVA_REQUIRE_JET_FIXTURES() MIRVA_REQUIRE_SHARED("fixtures/jet")

// Relative names ("V1997/testV1997.mdb"), as test parameters. Without the files there is one
// name, so that the test runs and says why it skips.
inline std::vector<std::string> jetFixtureFiles()
{
    if (sharedFolder("fixtures/jet").isEmpty())
        return {"missing/fixtures.mdb"};
    std::vector<std::string> files;
    for (const QString version : {"V1997", "V2000", "V2003"})
        for (const QString &name : QDir(jetFixture(version)).entryList({"*.mdb"}, QDir::Files, QDir::Name))
            files.push_back((version + u'/' + name).toStdString());
    return files;
}

// The number of the run-time error that f throws; 0 when it throws none.
inline int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const RuntimeError &e) {
        return e.Number();
    }
    return 0;
}

// The content database written from content.txt at build time: "jet3" or "jet4".
inline QString contentFixture(const std::string &format)
{
    return QStringLiteral(MIRVA_TEST_DB_DIR "/content-%1.mdb").arg(QString::fromStdString(format));
}
