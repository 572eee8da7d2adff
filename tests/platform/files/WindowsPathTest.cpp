/*
 * Checks how WindowsPath turns a Windows, Linux or relative path into the real path on disk. Most
 * tests go through drive D, which the fixture maps to a temporary folder, and compare the result
 * with that folder plus the expected rest. resolve passes drive errors on to its caller, while
 * exists and isReadableFile answer false instead.
 */
#include "FilesFixture.h"

#include "platform/base/RuntimeError.h"
#include "platform/files/WindowsPath.h"

class WindowsPathTest : public FilesFixture
{
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        cd = folder("cd");
        config.writeFile("cd/DOC/Contents.rtf", "{\\rtf1}");
        // Two names that differ only in letter case, to show that an exact match is preferred over
        // the other one.
        config.writeFile("cd/DOC/SAME.TXT", "upper");
        config.writeFile("cd/DOC/Same.txt", "mixed");
        config.writeFile("cd/MDB/GAD.Mdb", "db");
        // Lies next to the drive's folder, so a path that climbed out of D would find it.
        config.writeFile("outside.txt", "not on the disc");
        writeDrives("D=" + cd.toUtf8() + "\n");
    }
    QString cd;
};

TEST_F(WindowsPathTest, ResolvesAnyCaseAndSeparatorsToTheFile)
{
    struct Case { const char *name; QString path; QString expected; };
    // Parts that exist take their spelling from the disk, and missing parts stay as written:
    // D:\doc\L9999.RTF gives /DOC/L9999.RTF. A ".." at the drive root has no effect, so
    // D:\DOC\..\..\MDB drops DOC, stays at the root and then enters MDB.
    const Case cases[] = {
        {"upper case name", "D:\\DOC\\CONTENTS.RTF", "/DOC/Contents.rtf"},
        {"lower drive, slashes", "d:/doc/contents.rtf", "/DOC/Contents.rtf"},
        {"doubled separators", "D:\\\\DOC\\\\\\GAD.mdb", "/DOC/GAD.mdb"},
        {"other folder", "D:\\MDB\\\\gad.MDB", "/MDB/GAD.Mdb"},
        {"no separator after colon", "D:DOC\\Contents.rtf", "/DOC/Contents.rtf"},
        {"exact case wins", "D:\\DOC\\Same.txt", "/DOC/Same.txt"},
        {"exact case wins, upper", "D:\\DOC\\SAME.TXT", "/DOC/SAME.TXT"},
        {"missing file kept as written", "D:\\doc\\L9999.RTF", "/DOC/L9999.RTF"},
        {"missing folders kept as written", "D:\\NoSuch\\Sub\\x.rtf", "/NoSuch/Sub/x.rtf"},
        {"drive root", "D:\\", ""},
        {"parent of a folder", "D:\\DOC\\..\\mdb\\gad.mdb", "/MDB/GAD.Mdb"},
        {"parent of a missing folder", "D:\\NoSuch\\..\\doc\\contents.rtf", "/DOC/Contents.rtf"},
        {"parent at the drive root", "D:\\..\\..\\..\\etc\\passwd", "/etc/passwd"},
        {"climbing past the root", "D:\\DOC\\..\\..\\MDB\\GAD.MDB", "/MDB/GAD.Mdb"},
        {"parent only", "D:..", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowsPath::resolve(c.path), cd + c.expected);
    }
}

TEST_F(WindowsPathTest, LinuxAndRelativePathsNeedNoDrive)
{
    EXPECT_EQ(WindowsPath::resolve(cd + "/doc//CONTENTS.rtf"), cd + "/DOC/Contents.rtf");
    EXPECT_EQ(WindowsPath::resolve(cd + "/DOC/../mdb/gad.mdb"), cd + "/MDB/GAD.Mdb");
    EXPECT_EQ(WindowsPath::resolve("/../.." + cd + "/doc"), cd + "/DOC");
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QDir::currentPath();
    QDir::setCurrent(cd);
    EXPECT_EQ(WindowsPath::resolve("doc\\contents.RTF"), cd + "/DOC/Contents.rtf");
    EXPECT_EQ(WindowsPath::resolve("Contents.rtf"), cd + "/Contents.rtf");
    // Unlike a drive path, a relative one may climb above its starting folder.
    EXPECT_EQ(WindowsPath::resolve("..\\Outside.TXT"), config.root() + "/outside.txt");
    QDir::setCurrent(before);
}

TEST_F(WindowsPathTest, FileQuestionsAnswerWithoutThrowing)
{
    struct Case { const char *name; QString path; bool exists; bool readableFile; };
    // D:\..\outside.txt stays at the drive root and looks for the file inside cd, where there is
    // none. A folder exists but isn't a readable file.
    const Case cases[] = {
        {"file", "D:\\DOC\\contents.rtf", true, true},
        {"folder", "D:\\DOC\\", true, false},
        {"missing file", "D:\\DOC\\L1.RTF", false, false},
        {"missing drive", "Q:\\DOC\\contents.rtf", false, false},
        {"file beside the drive's folder", "D:\\..\\outside.txt", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowsPath::exists(c.path), c.exists);
        EXPECT_EQ(WindowsPath::isReadableFile(c.path), c.readableFile);
    }
}

TEST_F(WindowsPathTest, DriveErrorsReachTheCaller)
{
    // Replaces the fixture's entries and adds E, whose folder is never made: an unknown letter
    // gives 68, a known one without its folder 71.
    writeDrives("D=" + cd.toUtf8() + "\nE=" + cd.toUtf8() + "/gone\n");
    const std::pair<QString, int> cases[] = {{"Q:\\DOC\\x.rtf", 68}, {"e:\\DOC\\x.rtf", 71}};
    for (const auto &[path, number] : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            WindowsPath::resolve(path);
            // Without this a call that raises nothing would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.Number(), number);
        }
    }
}
