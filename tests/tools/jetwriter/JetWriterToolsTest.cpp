/*
 * Runs the jetwrite program on description files and inspects what it writes, with the mdbtools
 * command line programs or through libmdb. In the fixture, source() saves a text as a file and
 * jetwrite() hands such a path to the program and returns the path of the output. Each test runs
 * for both formats, and the last one checks the refusal of a bad description.
 */
#include "LibmdbReadBack.h"

#include "tools/jetwriter/JetSchema.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using jetwriter::JetFormat;

namespace {

class JetWriteProgram : public testing::TestWithParam<JetFormat>
{
protected:
    // Runs jetwrite on a description and returns the written file's path.
    std::string jetwrite(const std::string &sourcePath, const std::string &name)
    {
        const std::string output = m_folder.filePath(QString::fromStdString(name)).toStdString();
        const std::string format = GetParam() == JetFormat::Jet3 ? "jet3" : "jet4";
        // A non-zero exit is recorded as a failure inside runProgram, yet the path is still
        // returned and the test goes on.
        runProgram(JETWRITE_PATH, {"--format", format, sourcePath, output});
        return output;
    }

    std::string source(const std::string &text)
    {
        // The name is fixed, so a second call in one test overwrites the first text. The QFile
        // closes on return, which flushes the text before jetwrite opens it.
        const QString path = m_folder.filePath("source.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }

    // GoogleTest builds a new fixture object for each test, so no files carry over.
    QTemporaryDir m_folder;
};

TEST_P(JetWriteProgram, MdbToolsReadWrittenFile)
{
    const std::string path = jetwrite(source(R"(
table Testi
column FileName text 20
column IdTesto long
index PrimaryKey primary IdTesto
index Nome -FileName
rows
L1115.RTF | 1115
"a, \"b\" | c" | -3
è ü | 7
null | 8
end
table Vuota
column A long
)"), "tools.mdb");

    EXPECT_EQ(runProgram("mdb-ver", {path}), GetParam() == JetFormat::Jet3 ? "JET3\n" : "JET4\n");
    EXPECT_EQ(runProgram("mdb-tables", {"-1", path}), "Testi\nVuota\n");
    // Quotes inside a value come out doubled, and Null is an empty field without quotes, so the
    // last row reads ",8".
    EXPECT_EQ(runProgram("mdb-export", {path, "Testi"}),
              "FileName,IdTesto\n\"L1115.RTF\",1115\n\"a, \"\"b\"\" | c\",-3\n\"è ü\",7\n,8\n");
    EXPECT_EQ(runProgram("mdb-export", {path, "Vuota"}), "A\n");

    // Only fragments are looked for, and the whole schema is printed if one is absent. The DESC
    // comes from the minus in "-FileName".
    const std::string schema = runProgram("mdb-schema", {"--indexes", path, "mysql"});
    EXPECT_NE(schema.find("`FileName`\t\t\tvarchar (20)"), std::string::npos) << schema;
    EXPECT_NE(schema.find("ALTER TABLE `Testi` ADD PRIMARY KEY (`IdTesto`);"), std::string::npos) << schema;
    EXPECT_NE(schema.find("ALTER TABLE `Testi` ADD INDEX `Nome` (`FileName` DESC);"), std::string::npos) << schema;
}

TEST_P(JetWriteProgram, ContentExampleHasTheTablesAndIndexesTheReaderOpens)
{
    const std::string path = jetwrite(MIRVA_SOURCE_DIR "/tools/jetwriter/examples/content-schema.txt", "GAD.Mdb");

    const ReadDatabase read = readWithLibmdb(path);
    EXPECT_EQ(read.userTables, (std::vector<std::string>{"Testi", "HotSpot", "GruppiBiblio", "Test", "Bibliografia"}));
    auto indexNames = [&read](const std::string &table) {
        std::vector<std::string> names;
        // Type 1 marks the primary index and the lowest flag bit a unique one, which gives labels
        // such as "PrimaryKey primary unique".
        for (const ReadIndex &index : read.tables.at(table).indexes)
            names.push_back(index.name + (index.type == 1 ? " primary" : "") + (index.flags & 1 ? " unique" : ""));
        return names;
    };
    EXPECT_EQ(indexNames("Testi"), (std::vector<std::string>{"PrimaryKey primary unique", "Nome"}));
    EXPECT_EQ(indexNames("HotSpot"), (std::vector<std::string>{"Tag unique"}));
    EXPECT_EQ(indexNames("GruppiBiblio"), (std::vector<std::string>{"Tag"}));
    EXPECT_EQ(indexNames("Test"), (std::vector<std::string>{"Documento"}));
    EXPECT_EQ(read.tables.at("HotSpot").rows[1], (jetwriter::Row{"1131", "I", "F0301.BMP", std::nullopt, "F0302.BMP"}));
    EXPECT_EQ(read.tables.at("Bibliografia").rows[1], (jetwriter::Row{"Müller K., Chirurgie", "BIB002"}));
}

TEST_P(JetWriteProgram, BadSourceFailsAndLeavesNoFile)
{
    const std::string output = m_folder.filePath("bad.mdb").toStdString();
    // Started directly, because runProgram would count the expected exit code 1 as a failure.
    QProcess process;
    process.start(JETWRITE_PATH, {QString::fromStdString(source("table T\ncolumn A long\nrows\nx\nend\n")),
                                  QString::fromStdString(output)});
    process.waitForFinished();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_NE(process.readAllStandardError().indexOf("line 4:"), -1);
    // The star also catches files whose names merely begin with bad.mdb, such as a partial output
    // with a suffix.
    EXPECT_EQ(QDir(m_folder.path()).entryList({"bad.mdb*"}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Formats, JetWriteProgram, testing::Values(JetFormat::Jet3, JetFormat::Jet4),
                         [](const auto &info) { return formatName(info.param); });

} // namespace
