/*
 * Checks which engine error number, if any, comes back when a database is opened under a name in
 * Windows or Linux form. The fixture maps three drive letters through drives.ini and replaces the
 * system's mount tables, so the answers don't depend on the machine's own volumes. Each check
 * constructs a Database inside errorOf and compares the number, where 0 stands for a name that
 * opens.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/files/DriveMap.h"
#include "tests/harness/TempConfig.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Drive S: holds the database as the disc lays it out, T: is mapped to a folder that is gone,
// E: is a CD drive with no disc in it (an fstab mount point with nothing mounted).
class DatabasePaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(m_config.root() + "/cd/MDB");
        QDir().mkpath(m_config.root() + "/cdrom");
        // A copy, because one test takes read permission away from this file and its folder.
        ASSERT_TRUE(QFile::copy(contentFixture("jet4"), m_config.root() + "/cd/MDB/GAD.Mdb"));
        QFile ini(m_config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Drives]\nS=%1/cd\nT=%1/gone\nE=%1/cdrom\n").arg(m_config.root()).toUtf8());
        // Closing writes out what QFile still buffers, so the drive map finds the entries when it
        // reads the file.
        ini.close();
        // The fstab names the cdrom folder while mountinfo is empty, which makes E a known drive
        // that isn't ready.
        const QString fstab = "/dev/sr0 " + m_config.root() + "/cdrom udf,iso9660 user,noauto 0 0\n";
        DriveMap::setSystemTables(m_config.writeFile("mountinfo", ""), m_config.writeFile("fstab", fstab.toUtf8()));
    }
    void TearDown() override { DriveMap::setSystemTables({}, {}); }

    TempConfig m_config;
};

TEST_F(DatabasePaths, NamesAsTheWindowsBuildThemReachTheFileOrGiveAnEngineError)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    const QString linuxDir = jetFixture("V1997");
    struct Case { const char *name; QString path; int number; };
    // S:\MDB\QOR.Mdb reaches an existing folder and lacks only the file, so it gives 3024.
    // S:\NOFOLDER\GAD.Mdb already fails at the folder and gives 3044. T and E are known letters
    // whose folder can't be used, hence 3043.
    const Case cases[] = {
        {"drive path", "S:\\MDB\\GAD.Mdb", 0},
        {"other letter case, slashes, doubled separators", "s:/mdb//gad.MDB", 0},
        {"folder value ending in a separator plus one more", "S:\\MDB\\\\GAD.mdb", 0},
        {"no separator after the colon", "S:MDB\\GAD.Mdb", 0},
        {"Linux path in other letter case", linuxDir.toUpper().replace("/WORK", "/work") + "//TESTV1997.MDB", 0},
        {"Linux path with backslashes", QString(linuxDir).replace(u'/', u'\\') + "\\testV1997.mdb", 0},
        {"letter that no drive gives", "Q:\\MDB\\GAD.Mdb", 3044},
        {"mapped drive whose folder is gone", "T:\\MDB\\GAD.Mdb", 3043},
        {"CD drive with no disc", "E:\\MDB\\GAD.Mdb", 3043},
        {"missing folder", "S:\\NOFOLDER\\GAD.Mdb", 3044},
        {"a file where a folder should be", "S:\\MDB\\GAD.Mdb\\GAD.Mdb", 3044},
        {"missing file", "S:\\MDB\\QOR.Mdb", 3024},
        {"a folder where the file should be", "S:\\MDB\\", 3024},
        {"relative name, missing in the current folder", "GAD.Mdb", 3024},
        {"empty name", "", 3044},
        {"name with a NUL", QString("S:\\MDB\\GAD.Mdb") + QChar(0) + "x", 3044},
        {"not a database", jetFixture("MANIFEST.md"), 3343},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { Database(c.path, false, true); }), c.number);
    }
}

TEST_F(DatabasePaths, UnreadableFolderOrFileIsADiskError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not stop reading";
    const QString folder = m_config.root() + "/cd/MDB";
    const QString file = folder + "/GAD.Mdb";
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    EXPECT_EQ(errorOf([] { Database("S:\\MDB\\GAD.Mdb", false, true); }), 3043);
    // Without execute permission no name inside the folder can be looked up. That is why the
    // missing SUB below gives 3043 here, not the 3044 of an ordinary missing folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::WriteOwner));
    EXPECT_EQ(errorOf([] { Database("S:\\MDB\\GAD.Mdb", false, true); }), 3043);
    EXPECT_EQ(errorOf([] { Database("S:\\MDB\\SUB\\GAD.Mdb", false, true); }), 3043);
    // Gives the owner access again so that the temporary tree can be emptied. The checks above use
    // EXPECT, so a failed one still gets here.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
