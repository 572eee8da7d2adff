/*
 * Checks DirQuery, which answers a Windows pattern with the first matching file name, an empty
 * string, or a runtime error. The fixture lays out a small disc folder as drive D, and query()
 * turns errors into text so that one table can hold all three outcomes. The wildcard matcher is
 * also tested by itself, without any files.
 */
#include "FilesFixture.h"

#include "platform/files/DirQuery.h"
#include "platform/base/RuntimeError.h"

class DirQueryTest : public FilesFixture
{
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        const QString cd = folder("cd");
        // The hidden file and the folder A-FOLDER.RTF both sort before the visible files, so an
        // answer of L1116.RTF shows that they were passed over.
        config.writeFile("cd/DOC/.aaa-hidden.rtf", "x");
        folder("cd/DOC/A-FOLDER.RTF");
        config.writeFile("cd/DOC/l1115.rtf", "x");
        // Capital L sorts before small l, so L1116.RTF is the first answer although 1115 is the
        // lower number.
        config.writeFile("cd/DOC/L1116.RTF", "x");
        config.writeFile("cd/DOC/Notes.txt", "x");
        folder("cd/EMPTY");
        folder("cd/ONLYDIRS/sub");
        config.writeFile("cd/ONLYDIRS/.hidden", "x");
        writeDrives("D=" + cd.toUtf8() + "\nE=" + cd.toUtf8() + "/gone\n");
    }

    // The answer, or "error N".
    static QString query(const QString &pattern)
    {
        try {
            return DirQuery::firstMatch(pattern);
        } catch (const RuntimeError &e) {
            return QString("error %1").arg(e.Number());
        }
    }
};

TEST_F(DirQueryTest, FirstOrdinaryVisibleFileMatches)
{
    struct Case { const char *name; QString pattern; QString answer; };
    // D:\DOC without a final separator looks for a file called DOC in the root, where only a
    // folder has that name, so the answer is empty and not an error.
    const Case cases[] = {
        {"trailing separator: every file", "D:\\DOC\\", "L1116.RTF"},
        {"doubled separator, lower case", "d:\\\\doc\\\\", "L1116.RTF"},
        {"star dot star", "D:\\DOC\\*.*", "L1116.RTF"},
        {"extension wildcard, any case", "D:\\DOC\\*.TXT", "Notes.txt"},
        {"question marks", "D:\\DOC\\l111?.rtf", "L1116.RTF"},
        {"exact name, other case", "D:\\DOC\\L1115.RTF", "l1115.rtf"},
        {"star in the middle", "D:\\DOC\\n*s.t?t", "Notes.txt"},
        {"no match", "D:\\DOC\\*.avi", ""},
        {"folder named without final separator", "D:\\DOC", ""},
        {"folder name as pattern is no file", "D:\\DOC\\A-FOLDER.RTF", ""},
        {"empty folder", "D:\\EMPTY\\", ""},
        {"only subfolders and hidden files", "D:\\ONLYDIRS\\", ""},
        {"missing folder", "D:\\NOSUCH\\", "error 76"},
        {"missing folder below", "D:\\NOSUCH\\DOC\\*.rtf", "error 76"},
        {"missing drive", "Q:\\DOC\\", "error 68"},
        {"drive folder missing", "E:\\DOC\\", "error 71"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(query(c.pattern), c.answer);
    }
}

TEST_F(DirQueryTest, WildcardsBacktrack)
{
    // The star has to reach past the first ".rtf", or the second one would be left over and the
    // match would fail.
    EXPECT_TRUE(DirQuery::matches("*.rtf", "a.rtf.rtf"));
    EXPECT_TRUE(DirQuery::matches("a*b*c", "aXbYbZc"));
    EXPECT_TRUE(DirQuery::matches("*", ""));
    EXPECT_FALSE(DirQuery::matches("a*b", "aXbY"));
    EXPECT_FALSE(DirQuery::matches("?", ""));
    EXPECT_TRUE(DirQuery::matches("È*", "èlite"));
}
