#pragma once

#include "platform/files/DriveMap.h"
#include "tests/harness/TempConfig.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A private configuration folder whose drive map the test writes, and a mount table and fstab
// of the test's own, so that the machine's real volumes never take a letter.
class FilesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_mountInfo = config.writeFile("tables/mountinfo", "");
        m_fstab = config.writeFile("tables/fstab", "");
        DriveMap::setSystemTables(m_mountInfo, m_fstab);
    }
    void TearDown() override { DriveMap::setSystemTables({}, {}); }

    void writeDrives(const QByteArray &entries) const
    {
        QFile f(config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Drives]\n" + entries);
    }
    void writeMountInfo(const QByteArray &text) const { config.writeFile("tables/mountinfo", text); }
    void writeFstab(const QByteArray &text) const { config.writeFile("tables/fstab", text); }
    QString folder(const QString &relative) const
    {
        QDir().mkpath(config.root() + "/" + relative);
        return config.root() + "/" + relative;
    }
    // A mountinfo line that mounts a file system of the given type on the folder.
    static QByteArray mountLine(const QString &point, const char *type)
    {
        return "36 25 8:1 / " + point.toUtf8() + " rw,relatime - " + type + " /dev/sr0 rw\n";
    }

    TempConfig config;

private:
    QString m_mountInfo;
    QString m_fstab;
};
