/*
 * Feeds small database descriptions to the parser and checks the resulting structures or the error
 * text. failure() takes a description through parsing and then writing, so one list of cases
 * covers faults reported by source line as well as those reported by table and row. It returns the
 * message of the JetError, or "no error" when both steps succeed.
 */
#include "tools/jetwriter/DescriptionParser.h"
#include "tools/jetwriter/JetError.h"
#include "tools/jetwriter/JetWriter.h"

#include <gtest/gtest.h>

using namespace jetwriter;

namespace {

std::string failure(const std::string &text, JetFormat format = JetFormat::Jet4)
{
    try {
        Database database = parseDescription(text);
        // Set after parsing, so the argument wins over a format line in the text.
        database.format = format;
        writeDatabase(database);
    } catch (const JetError &error) {
        return error.what();
    }
    return "no error";
}

TEST(DescriptionParser, ReadsStatementsCommentsAndQuoting)
{
    const Database database = parseDescription(R"(# a comment
  format jet3   # trailing comment
table T
  column A long
  column B text 5
index Both primary A -B
rows
 +4 |  two words  
-1 | "  # | \\ \" "
5 | null
6 | "null"
7 |
end
)");
    EXPECT_EQ(database.format, JetFormat::Jet3);
    ASSERT_EQ(database.tables.size(), 1u);
    const Table &table = database.tables[0];
    // The source says -B: the minus becomes the descending flag and is not part of the name.
    EXPECT_EQ(table.indexes[0].columns[1].column, "B");
    EXPECT_TRUE(table.indexes[0].columns[1].descending);
    // The word primary alone makes the index unique.
    EXPECT_TRUE(table.indexes[0].unique);
    // Unquoted values lose their outer spaces, quoted ones keep them and may hold a hash or a bar.
    // Bare null is a missing value, "null" is text, and nothing after the bar is an empty string.
    const std::vector<Row> rows = {{"+4", "two words"}, {"-1", "  # | \\ \" "}, {"5", std::nullopt},
                                   {"6", "null"}, {"7", ""}};
    EXPECT_EQ(table.rows, rows);
}

TEST(DescriptionParser, ReportsTheFaultAndItsLine)
{
    const std::string head = "table T\ncolumn A long\ncolumn B text 3\n";
    const struct
    {
        const char *name;
        std::string text;
        std::string message;
    } cases[] = {
        {"unknown type", "table T\ncolumn A date\n", "line 2: expected: column NAME"},
        {"text size", "table T\ncolumn A text 256\n", "line 2: text size must be 1 to 255"},
        {"too few values", head + "rows\n1\nend\n", "line 5: row has 1 values"},
        {"bad long", head + "rows\n1.5 | x\nend\n", "line 5: \"1.5\" is not a long"},
        {"long overflow", head + "rows\n2147483648 | x\nend\n", "line 5: \"2147483648\" is not a long"},
        {"open quote", head + "rows\n1 | \"abc\nend\n", "line 5: quoted value has no closing quote"},
        {"after quote", head + "rows\n1 | \"a\" b\nend\n", "line 5: text after a closing quote"},
        {"no end", head + "rows\n1 | a\n", "line 5: rows block has no \"end\""},
        {"index column", head + "index I C\n", "line 4: index column C is not a column of table T"},
        {"late format", head + "format jet3\n", "line 4: expected \"format jet3\""},
        {"text too long", head + "rows\n1 | abcd\nend\n", "table T, row 1: \"abcd\" is longer than the 3 characters"},
        {"duplicate key", head + "index K unique B\nrows\n1 | ab\n2 | AB\nend\n",
         "table T, row 2: duplicate key in unique index K"},
        {"null primary", head + "index K primary A\nrows\nnull | a\nend\n", "table T, row 1: primary key K cannot be Null"},
        {"duplicate column", "table T\ncolumn A long\ncolumn a memo\n", "table T has two columns named a"},
        {"duplicate table", "table T\ncolumn A long\ntable t\ncolumn A long\n", "table name t is used twice"},
        {"reserved table", "table MSysObjects\ncolumn A long\n", "table name MSysObjects is used twice or is reserved"},
        {"no columns", "table T\n", "table T must have 1 to 255 columns"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // rfind from position 0 matches at the start only, so a case may give just the beginning
        // of the message.
        EXPECT_EQ(failure(c.text).rfind(c.message, 0), 0u) << failure(c.text);
    }
}

TEST(DescriptionParser, Jet3RefusesTextOutsideCodePage1252)
{
    const std::string text = "table T\ncolumn A text 10\nrows\n日本\nend\n";
    // Jet 4 takes the same text, so the refusal below depends on the format alone.
    EXPECT_EQ(failure(text, JetFormat::Jet4), "no error");
    EXPECT_EQ(failure(text, JetFormat::Jet3), "table T, row 1: character U+65E5 has no code page 1252 form");
}

} // namespace
