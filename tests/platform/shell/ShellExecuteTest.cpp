/*
 * Checks how a name is resolved to a target and a program, and what is launched for it. Most cases
 * run with a hook that receives the finished request and answers in place of a launch; the last
 * test starts the fake programs for real and reads the arguments they recorded. SetUp maps drive
 * D: to a folder with two PDF files and one file of unknown type.
 */
#include "FakeDesktop.h"

#include "platform/shell/OpenWithChooser.h"
#include "platform/shell/ShellExecute.h"
#include "tests/harness/TempConfig.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// If a shell ever read this name, the part in $( ) would run and leave a file called pwned, which
// the launch test looks for.
const QString kOddName = "it's \"odd\"; $(touch pwned) file.pdf";

class ShellExecuteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.writeFile("cd/DOC/" + kOddName, "%PDF-1.4\n");
        config.writeFile("cd/DOC/Guide.PDF", "%PDF-1.4\n");
        config.writeFile("cd/DOC/data.mirvaunknown", QByteArray("\x00\x01\x02\x03", 4));
        QFile drives(config.mirvaDir() + "/drives.ini");
        ASSERT_TRUE(drives.open(QIODevice::WriteOnly));
        drives.write("[Drives]\nD=" + config.root().toUtf8() + "/cd\n");
        FakeDesktop::forgetArguments();
    }
    void TearDown() override
    {
        // The hooks are not part of the fixture and hold references to a test's local vectors, so
        // they must be gone before the next test.
        setShellExecuteHook({});
        OpenWithChooser::setHook({});
    }
    QString doc(const QString &name) const { return config.root() + "/cd/DOC/" + name; }

    TempConfig config;
};

TEST_F(ShellExecuteTest, FindsTargetAndProgramWithoutLaunching)
{
    struct Case { const char *name; QString file; QString directory; QString target; QString application; int result; };
    // As in Windows, results above 32 mean success. Here 31 is a target without a program, 2 a
    // missing file and 3 a missing folder or drive; in the last two no target is given either.
    const Case cases[] = {
        {"document, any case", "d:\\doc\\guide.pdf", {}, doc("Guide.PDF"), FakeDesktop::kViewerId, 42},
        {"odd name", "D:\\DOC\\\\" + kOddName, {}, doc(kOddName), FakeDesktop::kViewerId, 42},
        {"relative to the working folder", "GUIDE.pdf", "D:\\DOC\\", doc("Guide.PDF"), FakeDesktop::kViewerId, 42},
        {"bare host name", "www.example.org", {}, "https://www.example.org", FakeDesktop::kBrowserId, 42},
        {"address with scheme", "http://example.org/a?b=1", {}, "http://example.org/a?b=1", FakeDesktop::kBrowserId, 42},
        {"scheme without a program", "mailto:someone@example.org", {}, "mailto:someone@example.org", {}, 31},
        {"type without a program", "D:\\DOC\\data.mirvaunknown", {}, doc("data.mirvaunknown"), {}, 31},
        {"missing file", "D:\\DOC\\missing.pdf", {}, {}, {}, 2},
        {"missing folder", "D:\\NOSUCH\\guide.pdf", {}, {}, {}, 3},
        {"missing drive", "Q:\\DOC\\guide.pdf", {}, {}, {}, 3},
        {"empty name", "", {}, {}, {}, 2},
    };
    std::vector<ShellRequest> seen;
    setShellExecuteHook([&seen](const ShellRequest &r) {
        seen.push_back(r);
        // A value that no case expects as its own result, so getting it back proves that the
        // hook's answer replaces the computed one.
        return 77;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        EXPECT_EQ(ShellExecute("Open", c.file, {}, c.directory, 1), 77) << "the hook answers";
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file, c.file);
        EXPECT_EQ(seen[0].target.toStdString(), c.target.toStdString());
        EXPECT_EQ(seen[0].application.toStdString(), c.application.toStdString());
        EXPECT_EQ(seen[0].result, c.result);
    }
    // Nothing should start, so this call waits out its full time; 300 ms keeps that short.
    EXPECT_EQ(FakeDesktop::recordedArguments(FakeDesktop::kViewerId, 300), "<not started>");
}

TEST_F(ShellExecuteTest, NoAssociationReachesTheChooserButAMissingFileDoesNot)
{
    std::vector<OpenWithChooser::Request> offered;
    OpenWithChooser::setHook([&offered](const OpenWithChooser::Request &r) { offered.push_back(r); });
    // What the program does with the result: 31 offers the chooser with the same name.
    for (const QString &file : {QString("D:\\DOC\\data.mirvaunknown"), QString("D:\\DOC\\gone.mirvaunknown")}) {
        const int result = ShellExecute("Open", file, {}, {}, 1);
        if (result == ShellResult::kNoAssociation)
            OpenWithChooser::open(file);
    }
    // The missing file gave another result than 31 and was not offered. The request carries both
    // the name as given and the path it was resolved to.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].file, "D:\\DOC\\data.mirvaunknown");
    EXPECT_EQ(offered[0].target, doc("data.mirvaunknown"));
    EXPECT_EQ(OpenWithChooser::open("D:\\DOC\\gone.mirvaunknown"), nullptr);
}

TEST_F(ShellExecuteTest, RealLaunchPassesTheNameAsOneArgument)
{
    EXPECT_GT(ShellExecute("Open", "D:\\DOC\\" + kOddName, {}, {}, 1), 32);
    EXPECT_EQ(FakeDesktop::recordedArguments(FakeDesktop::kViewerId), "1\n[" + doc(kOddName) + "]\n");
    // A relative name, looked up in the test's own working folder, which a started shell would
    // inherit by default.
    EXPECT_FALSE(QFile::exists("pwned"));

    EXPECT_GT(ShellExecute("open", "www.example.org", {}, {}, 1), 32);
    EXPECT_EQ(FakeDesktop::recordedArguments(FakeDesktop::kBrowserId), "1\n[https://www.example.org]\n");
}

} // namespace
