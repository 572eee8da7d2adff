/*
 * Writes databases with jetwriter, reads them back through libmdb and compares values and schema
 * with what went in. Each test runs once per format, taken from GetParam(), and puts the format in
 * its file name because writeTestDatabase() keeps all files in one folder. Small tables come whole
 * from a description, while long memos and bulk rows are added in code. Both sides hold rows as
 * jetwriter::Row, where Null is nullopt and so stays distinct from an empty string.
 */
#include "LibmdbReadBack.h"

#include "tools/jetwriter/DescriptionParser.h"

#include <gtest/gtest.h>
#include <mdbtools.h>

using jetwriter::Database;
using jetwriter::JetFormat;
using jetwriter::Row;

namespace {

Database described(const std::string &text, JetFormat format)
{
    Database database = jetwriter::parseDescription(text);
    // The test's parameter replaces whatever format the parser set.
    database.format = format;
    return database;
}

// Text that shows a lost, doubled or reordered chunk of a long value.
std::string numbered(std::size_t length)
{
    // Gives "0 1 2 ... 9", a line break, "10 11 ..." and so on. The last number may overshoot the
    // length, so resize cuts the text to size.
    std::string text;
    for (int n = 0; text.size() < length; ++n)
        text += std::to_string(n) + (n % 10 == 9 ? "\n" : " ");
    text.resize(length);
    return text;
}

class JetWriterReadBack : public testing::TestWithParam<JetFormat>
{
};

TEST_P(JetWriterReadBack, ValuesReadBackAsWritten)
{
    // The Id values include both ends of the 32-bit range, and the text columns mix Null, empty
    // strings, escapes and characters outside ASCII.
    const Database database = described(R"(
table Valori
column Id long
column Breve text 1
column Nome text 255
column Nota memo
rows
1 | J | plain | null
-2147483648 | null | "" | ""
2147483647 | "" | null | short
-7 | x | "say \"hi\", a|b \\ c" | è ü
0 | ü | à la carte, €5 | null
end
)", GetParam());
    const std::string path = writeTestDatabase(database, "values-" + formatName(GetParam()) + ".mdb");

    const ReadTable table = readWithLibmdb(path).tables.at("Valori");
    EXPECT_EQ(table.rows, database.tables[0].rows);
}

TEST_P(JetWriterReadBack, MemosOfEveryLengthReadBackWhole)
{
    // Inline, one long-value page, and chains of long-value pages on both page sizes.
    Database database = described("table Memo\ncolumn Id long\ncolumn Testo memo\ncolumn Dopo text 10\n", GetParam());
    const std::size_t lengths[] = {0, 10, 64, 65, 100, 2000, 3000, 20000, 60000};
    int id = 0;
    for (std::size_t length : lengths)
        database.tables[0].rows.push_back({std::to_string(++id), numbered(length), "after"});
    // 3000 one-byte letters before an accented one, and Null instead of text in the column after
    // the memo.
    database.tables[0].rows.push_back({"99", std::string(3000, 'e') + "è", std::nullopt});
    const std::string path = writeTestDatabase(database, "memo-" + formatName(GetParam()) + ".mdb");

    const ReadTable table = readWithLibmdb(path).tables.at("Memo");
    // Stops here on a different count, since the loop uses one index for both lists.
    ASSERT_EQ(table.rows.size(), database.tables[0].rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.rows[i], database.tables[0].rows[i]);
    }
}

TEST_P(JetWriterReadBack, SchemaReadsBackWithIndexesAndFlags)
{
    const Database database = described(R"(
table Testi
column FileName text 255
column IdTesto long
index PrimaryKey primary IdTesto
index Nome FileName
table Vuota
column A long
column B text 20
column C memo
index Doppio unique B -A
table Ultima
column Z long
rows
3
end
)", GetParam());
    const std::string path = writeTestDatabase(database, "schema-" + formatName(GetParam()) + ".mdb");

    const ReadDatabase read = readWithLibmdb(path);
    EXPECT_EQ(read.version, GetParam() == JetFormat::Jet3 ? "JET3" : "JET4");
    EXPECT_EQ(read.userTables, (std::vector<std::string>{"Testi", "Vuota", "Ultima"}));

    // Column sizes read back in bytes, and Jet 4 uses two per character: text 20 is 20 in Jet 3
    // and 40 in Jet 4.
    const int textBytes = GetParam() == JetFormat::Jet3 ? 1 : 2;
    const ReadTable &vuota = read.tables.at("Vuota");
    EXPECT_EQ(vuota.columns, (std::vector<ReadColumn>{{"A", MDB_LONGINT, 4}, {"B", MDB_TEXT, 20 * textBytes}, {"C", MDB_MEMO, 0}}));
    EXPECT_TRUE(vuota.rows.empty());
    // After the name and keys come the flags and then the index type; a minus before a key means
    // descending.
    EXPECT_EQ(vuota.indexes, (std::vector<ReadIndex>{{"Doppio", {"B", "-A"}, MDB_IDX_UNIQUE, 0}}));

    const ReadTable &testi = read.tables.at("Testi");
    EXPECT_EQ(testi.columns, (std::vector<ReadColumn>{{"FileName", MDB_TEXT, 255 * textBytes}, {"IdTesto", MDB_LONGINT, 4}}));
    // The primary index has type 1 and is both unique and required; the plain one has 0 for type
    // and flags.
    EXPECT_EQ(testi.indexes, (std::vector<ReadIndex>{{"PrimaryKey", {"IdTesto"}, MDB_IDX_UNIQUE | MDB_IDX_REQUIRED, 1},
                                                    {"Nome", {"FileName"}, 0, 0}}));
    EXPECT_EQ(read.tables.at("Ultima").rows, (std::vector<Row>{{"3"}}));
}

// The benchmark's table: far more rows than one page, map or page run holds.
TEST_P(JetWriterReadBack, HundredThousandRowTableReadsBackWhole)
{
    Database database = described(R"(
table HotSpot
column Tag long
column Tipo text 1
column FileName text 255
column Precedente text 50
column Successiva text 50
index Tag Tag
)", GetParam());
    constexpr int kRows = 100000;
    for (int n = 0; n < kRows; ++n) {
        // Runs from -150000 for n = 0 through 0 for n = 50000 to 149997 for the last row.
        const std::string tag = std::to_string(n * 3 - 150000);
        database.tables[0].rows.push_back(
            {tag, "J", "L" + tag + ".RTF", n % 7 ? jetwriter::Value("P" + tag + ".BMP") : std::nullopt, "S.BMP"});
    }
    const std::string path = writeTestDatabase(database, "big-" + formatName(GetParam()) + ".mdb");

    const ReadTable table = readWithLibmdb(path).tables.at("HotSpot");
    ASSERT_EQ(table.rows.size(), static_cast<std::size_t>(kRows));
    // Rows 0 and 7 are the samples with Null in Precedente, which is Null whenever n divides by 7.
    for (int n : {0, 1, 6, 7, 4999, 50000, kRows - 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table.rows[n], database.tables[0].rows[n]);
    }
    const std::string csv = runProgram("mdb-export", {path, "HotSpot"});
    // The extra line is the header. No value here holds a line break, so line breaks count rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), kRows + 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, JetWriterReadBack, testing::Values(JetFormat::Jet3, JetFormat::Jet4),
                         [](const auto &info) { return formatName(info.param); });

} // namespace
