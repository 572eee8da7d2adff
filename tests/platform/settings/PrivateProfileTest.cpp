/*
 * Pins down how settings are read from and written to an INI file, byte for byte. The fixture puts
 * raw bytes into a temporary configuration folder, the profile functions are called with a bare
 * file name that is looked up there, and the tests compare the returned text or the file's bytes
 * afterwards. Reading covers matching, trimming, quotes and buffer length; writing covers line
 * ends, untouched lines, the Windows-1252 encoding and refusals by the file system.
 */
#include "platform/settings/PrivateProfile.h"
#include "tests/harness/TempConfig.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kIni = "QOR10.INI";

class PrivateProfileTest : public ::testing::Test
{
protected:
    // Opened without text mode, so CR and LF reach the disk exactly as the test spells them.
    // WriteOnly also empties an earlier file.
    void writeIni(const QByteArray &bytes) const
    {
        QFile f(config.mirvaDir() + "/" + kIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker tells a file that is not there from one that is empty; the write cases use the
    // same marker for their starting state.
    QByteArray iniBytes() const
    {
        QFile f(config.mirvaDir() + "/" + kIni);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The buffer size counts the closing null as in Windows, so 25 leaves room for 24 characters.
    static std::string read(const char *section, const char *key, int bufferSize = 25, const char *def = "")
    {
        return GetPrivateProfileString(section, key, def, bufferSize, kIni).toStdString();
    }

    TempConfig config;
};

TEST_F(PrivateProfileTest, ReadsAsTheWindowsFunctionDoes)
{
    // The wrong section comes first and the duplicates come last, so a search that ignores
    // sections or lets a later entry win gives a visibly different value.
    writeIni("; D:\\comment\r\n"
             "[other]\r\nPATHTESTI=wrong section\r\n"
             "[ opzioni ]\r\n"
             "pathtesti = \t D:\\DOC\\ \t\r\n"
             "PATHMDB=D:\\12345678901234567890\\\r\n"
             "PATHIMG=D:\\12345678901234567890123456\\\n"
             "PathVideo=\"D:\\AVI\\\"\n"
             "PATHBIBLIO='unmatched\"\n"
             "NOEQUALS\n"
             "PATHTESTI=second wins never\n"
             "Accent=caff\xe8 \x80\n"
             "[OPZIONI]\nEXTRA=duplicate section\n");
    struct Case { const char *name; const char *section; const char *key; int buffer; std::string value; };
    // PATHMDB holds 3 + 20 + 1 = 24 characters and just fits. PATHIMG holds 30 and keeps "D:\"
    // with 21 digits. A buffer of one has room for the null alone, hence the empty text.
    const Case cases[] = {
        {"blanks around, lower-case names", "OPZIONI", "PATHTESTI", 25, "D:\\DOC\\"},
        {"exactly 24 characters", "OPZIONI", "PATHMDB", 25, "D:\\12345678901234567890\\"},
        {"30 characters cut to 24", "OPZIONI", "PATHIMG", 25, "D:\\123456789012345678901"},
        {"matching quotes dropped", "opzioni", "pathvideo", 25, "D:\\AVI\\"},
        {"unmatched quotes kept", "OPZIONI", "PATHBIBLIO", 25, "'unmatched\""},
        {"line without equals is no key", "OPZIONI", "NOEQUALS", 25, "default"},
        {"Windows-1252 text", "OPZIONI", "ACCENT", 25, "caffè €"},
        {"duplicate section: first wins", "OPZIONI", "EXTRA", 25, "default"},
        {"missing key", "OPZIONI", "PATHX", 25, "default"},
        {"missing section", "NONE", "PATHTESTI", 25, "default"},
        {"buffer of one", "OPZIONI", "PATHTESTI", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.section, c.key, c.buffer, "default"), c.value);
    }
}

TEST_F(PrivateProfileTest, MissingFileGivesTheDefaultWithoutTrailingBlanks)
{
    // The default is treated like a value: trailing blanks go, leading ones stay, and a buffer of
    // 5 keeps 4 characters. Reading must not create the file.
    EXPECT_EQ(read("OPZIONI", "PATHTESTI", 25, "  dflt  "), "  dflt");
    EXPECT_EQ(read("OPZIONI", "PATHTESTI", 5, "longer default"), "long");
    EXPECT_EQ(iniBytes(), "<missing>");
}

TEST_F(PrivateProfileTest, WritesChangeOnlyTheirOwnLine)
{
    struct Case { const char *name; QByteArray before; const char *section; const char *key; QByteArray after; };
    // Added lines take the line end the file already uses, and CR LF in a new file. A replaced
    // line keeps the key's spelling from the file but loses the blanks around it. A new key goes
    // before the blank line that closes its section, and a lone CR at the end is completed to CR
    // LF before anything follows it.
    const Case cases[] = {
        {"new file", "<missing>", "OPZIONI", "PATHTESTI", "[OPZIONI]\r\nPATHTESTI=E:\\DOC\\\r\n"},
        {"replace, CR LF and odd lines kept",
         ";c  \r\n[opzioni]\r\n  pathtesti = D:\\DOC\\  \r\nPATHMDB =  D:\\MDB\\\r\n\r\n[X]\r\nk=v",
         "OPZIONI", "PATHTESTI",
         ";c  \r\n[opzioni]\r\npathtesti=E:\\DOC\\\r\nPATHMDB =  D:\\MDB\\\r\n\r\n[X]\r\nk=v"},
        {"key added at the end of its section",
         "[OPZIONI]\nPATHMDB=D:\\MDB\\\n\n[X]\nk=v\n", "OPZIONI", "PATHTESTI",
         "[OPZIONI]\nPATHMDB=D:\\MDB\\\nPATHTESTI=E:\\DOC\\\n\n[X]\nk=v\n"},
        {"key added to a last section without line end",
         "[OPZIONI]\r\nPATHMDB=D:\\MDB\\", "OPZIONI", "PATHTESTI",
         "[OPZIONI]\r\nPATHMDB=D:\\MDB\\\r\nPATHTESTI=E:\\DOC\\\r\n"},
        {"new section after the others", "[X]\nk=v\n", "OPZIONI", "PATHTESTI",
         "[X]\nk=v\n\n[OPZIONI]\nPATHTESTI=E:\\DOC\\\n"},
        {"key added after a last line that ends in a lone CR",
         "[OPZIONI]\r\nPATHBIBLIO=D:\\BBL\\\r", "OPZIONI", "PATHTESTI",
         "[OPZIONI]\r\nPATHBIBLIO=D:\\BBL\\\r\nPATHTESTI=E:\\DOC\\\r\n"},
        {"new section after a last line that ends in a lone CR", "[X]\r\nk=v\r", "OPZIONI", "PATHTESTI",
         "[X]\r\nk=v\r\n\r\n[OPZIONI]\r\nPATHTESTI=E:\\DOC\\\r\n"},
        {"first of duplicate keys", "[OPZIONI]\nPATHTESTI=1\nPATHTESTI=2\n", "OPZIONI", "PATHTESTI",
         "[OPZIONI]\nPATHTESTI=E:\\DOC\\\nPATHTESTI=2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the file left by the previous case would still be there for the one that
        // starts with none.
        QFile::remove(config.mirvaDir() + "/" + kIni);
        if (c.before != "<missing>")
            writeIni(c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, "E:\\DOC\\", kIni));
        EXPECT_EQ(iniBytes().toStdString(), c.after.toStdString());
    }
}

TEST_F(PrivateProfileTest, Windows1252RoundTripsAndOtherBytesStay)
{
    // Bytes 81 and 9D have no character in Windows-1252. They must survive a write to another
    // section, and they read back as the code points of the same number.
    writeIni("[A]\r\nraw=\x81\x9d\xff\r\n");
    ASSERT_TRUE(WritePrivateProfileString("B", "Nome", "Università è €", kIni));
    EXPECT_EQ(iniBytes().toStdString(), "[A]\r\nraw=\x81\x9d\xff\r\n\r\n[B]\r\nNome=Universit\xe0 \xe8 \x80\r\n");
    EXPECT_EQ(read("b", "nome", 25), "Università è €");
    EXPECT_EQ(GetPrivateProfileString("A", "raw", "", 25, kIni), QString::fromUtf16(u"\u0081\u009d\u00ff"));
    // A character outside Windows-1252 does not make the write fail; it is stored as a question
    // mark.
    ASSERT_TRUE(WritePrivateProfileString("B", "Nome", "漢", kIni));
    EXPECT_EQ(read("B", "Nome"), "?");
}

TEST_F(PrivateProfileTest, WriteRefusedByTheFileSystemReturnsFalse)
{
    // Even root may not create files in /proc, so this case runs under any user.
    const auto version = [] {
        QFile f("/proc/version");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = version();
    EXPECT_FALSE(WritePrivateProfileString("OPZIONI", "PATHTESTI", "E:\\DOC\\", "/proc/version"));
    EXPECT_EQ(version(), before);
    EXPECT_FALSE(WritePrivateProfileString("OPZIONI", "PATHTESTI", "E:\\DOC\\", "Q:\\NODRIVE.INI"));
}

TEST_F(PrivateProfileTest, ReadOnlyFolderRefusesAndLeavesTheFileWhole)
{
    writeIni("[OPZIONI]\r\nPATHTESTI=D:\\DOC\\\r\n");
    const QByteArray before = iniBytes();
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The file itself stays writable, so writing in place would still succeed. The refusal
    // expected below therefore holds for a writer that needs to create or rename files in the
    // folder.
    QFile::setPermissions(config.mirvaDir(), QFile::ReadOwner | QFile::ExeOwner);
    if (::access(config.mirvaDir().toLocal8Bit().constData(), W_OK) == 0) {
        // GTEST_SKIP returns from the test, so the permissions have to be restored before it.
        QFile::setPermissions(config.mirvaDir(), writable);
        GTEST_SKIP() << "running as root: a read-only folder is still writable";
    }
    // EXPECT and not ASSERT: a failure here must still reach the line that makes the folder
    // writable again.
    EXPECT_FALSE(WritePrivateProfileString("OPZIONI", "PATHTESTI", "E:\\DOC\\", kIni));
    QFile::setPermissions(config.mirvaDir(), writable);
    EXPECT_EQ(iniBytes(), before);
    // Counts the whole folder, so the test relies on the harness keeping no other file there.
    EXPECT_EQ(QDir(config.mirvaDir()).entryList(QDir::Files).size(), 1) << "a temporary file was left behind";
}

TEST_F(PrivateProfileTest, FileNameIsFoundInAnyCase)
{
    QFile f(config.mirvaDir() + "/qor10.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[OPZIONI]\nPATHTESTI=D:\\DOC\\\n");
    // The object lives on to the end of the test, so without closing it the bytes could still sit
    // in its buffer when the file is read.
    f.close();
    EXPECT_EQ(read("OPZIONI", "PATHTESTI"), "D:\\DOC\\");
    EXPECT_TRUE(WritePrivateProfileString("OPZIONI", "PATHMDB", "D:\\MDB\\", kIni));
    // On a file system that tells case apart, a write under the upper-case name could have made a
    // second file beside this one.
    EXPECT_EQ(QDir(config.mirvaDir()).entryList(QDir::Files), QStringList{"qor10.ini"});
}

} // namespace
