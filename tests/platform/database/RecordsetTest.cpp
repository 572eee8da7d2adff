/*
 * Opens fixture databases and checks how a Recordset moves, seeks and reports errors. The
 * Recordsets tests run once per Access version, while the key test at the end uses a single Access
 * 97 file. The usual path is OpenRecordset, then SetIndex to choose the order, then Seek or the
 * Move calls, and then Fields to see which row is current. Position is state that carries over
 * from call to call, so the order of the statements within a test matters.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The files that every Access version of the fixtures holds, in the version of the parameter:
// indexTest Table3: id (long, indexes "id" and "PrimaryKey") 10, 11, 12, 13; data "bar10".."bar13".
// testV Table1: A (text key "a", "abcdefg"), B (text, index "B") "b", "hijklmnop"; Table3 empty.
// compIndexTest Table1: CD_AGENTE (long, descending index "CD_AGENTE"), 510 distinct keys from
// 19 to 4813 and two Nulls.
class Recordsets : public testing::TestWithParam<std::string>
{
protected:
    std::unique_ptr<Database> open(const std::string &name)
    {
        const QString version = QString::fromStdString(GetParam());
        // The version is both the folder and the end of the file name: "indexTest" with V1997
        // gives V1997/indexTestV1997.mdb.
        return OpenDatabase(jetFixture(version + u'/' + QString::fromStdString(name) + version + ".mdb"), false, true);
    }
};

TEST_P(Recordsets, SeekFindsKeysGivenAsNumberOrDecimalText)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = open("indexTest");
    auto rs = db->OpenRecordset("Table3");
    rs->SetIndex("PRIMARYKEY");
    // The index is found in any letter case, but Index() answers with the spelling stored in the
    // database.
    EXPECT_EQ(rs->Index(), "PrimaryKey");

    struct Case { const char *name; const char *op; QVariant key; bool noMatch; const char *row; };
    // With keys 10 to 13, >= 11.5 has no equal key and lands on the next one, 12. A null row marks
    // the cases that must find nothing.
    const Case cases[] = {
        {"number", "=", 11, false, "bar11"},
        {"decimal text", "=", QStringLiteral("12"), false, "bar12"},
        {"text with blanks", "=", QStringLiteral(" 13 "), false, "bar13"},
        {"lowest", "=", 10, false, "bar10"},
        {">= lands on next key", ">=", 11.5, false, "bar12"},
        {">= on an equal key", ">=", 12, false, "bar12"},
        {">= below all keys", ">=", -2000000000, false, "bar10"},
        {"= missing key", "=", 14, true, nullptr},
        {">= above all keys", ">=", 400000000, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rs->Seek(c.op, c.key);
        EXPECT_EQ(rs->NoMatch(), c.noMatch);
        if (c.row) {
            EXPECT_EQ(rs->Fields("Data").toString(), c.row);
        } else {
            // A failed Seek leaves no current row: Eof is set, and reading a field raises 3021
            // instead of giving the row found before.
            EXPECT_TRUE(rs->Eof());
            EXPECT_EQ(errorOf([&] { rs->Fields("data"); }), 3021);
        }
    }
}

TEST_P(Recordsets, TextSeeksIgnoreLetterCaseAndNumbersBecomeText)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = open("test");
    auto rs = db->OpenRecordset("Table1");
    rs->SetIndex("PrimaryKey");
    rs->Seek("=", QStringLiteral("ABCDEFG"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("B").toString(), "hijklmnop");

    rs->SetIndex("B");
    // Column B holds "b" and "hijklmnop". The first key not below "C", ignoring case, is
    // "hijklmnop", whose A is "abcdefg".
    rs->Seek(">=", QStringLiteral("C"));
    EXPECT_EQ(rs->Fields("A").toString(), "abcdefg");
    // The number is sought as its text "5", which comes before every letter.
    rs->Seek(">=", 5);
    EXPECT_EQ(rs->Fields("A").toString(), "a");
}

TEST_P(Recordsets, IndexOrderWalkAndBothEnds)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = open("compIndexTest");
    auto rs = db->OpenRecordset("Table1");
    rs->SetIndex("CD_AGENTE");
    // Descending, and Null last.
    std::vector<QVariant> walked;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        walked.push_back(rs->Fields("CD_AGENTE"));
    // 510 distinct keys and two Nulls.
    ASSERT_EQ(walked.size(), 512u);
    EXPECT_EQ(walked.front().toInt(), 4813);
    EXPECT_EQ(walked[509].toInt(), 19);
    EXPECT_TRUE(walked[510].isNull() && walked[511].isNull());
    // Stops before 510 because the last two entries are Null and have no number to compare.
    // ASSERT_GT also proves that no key occurs twice.
    for (size_t i = 1; i < 510; ++i)
        ASSERT_GT(walked[i - 1].toInt(), walked[i].toInt()) << i;

    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    // One step past the last row is allowed and sets Eof; a second step raises 3021. The position
    // stays put on that error, so the MovePrevious below still lands on the last row.
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    rs->MovePrevious();
    EXPECT_FALSE(rs->Eof());
    EXPECT_TRUE(rs->Fields("CD_AGENTE").isNull());

    rs->MoveFirst();
    EXPECT_FALSE(rs->Bof());
    // The start mirrors the end: one step before the first row sets Bof, a further one raises
    // 3021, and MoveNext then returns to the first row, 4813.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(errorOf([&] { rs->Fields("CD_AGENTE"); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), 3021);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("CD_AGENTE").toInt(), 4813);

    rs->MoveLast();
    EXPECT_TRUE(rs->Fields("CD_AGENTE").isNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

TEST_P(Recordsets, DescendingIndexAndEmptyTable)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = open("compIndexTest");
    auto desc = db->OpenRecordset("Table1");
    desc->SetIndex("CD_AGENTE");
    // No MoveFirst comes before this: SetIndex itself goes to the first row of the new order, here
    // the highest key.
    EXPECT_EQ(desc->Fields("CD_AGENTE").toInt(), 4813);
    desc->Seek("=", 60);
    ASSERT_FALSE(desc->NoMatch());
    EXPECT_EQ(desc->Fields("CD_AGENTE").toInt(), 60);
    // Moving on from a sought row follows the index, so in descending order the row after 60 is
    // the next smaller key, 43.
    desc->MoveNext();
    EXPECT_EQ(desc->Fields("CD_AGENTE").toInt(), 43);

    auto other = open("test");
    auto empty = other->OpenRecordset("Table3");
    // An empty table is at both ends at once. MoveFirst raises 3021 there, while Seek raises
    // nothing and only sets NoMatch.
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(errorOf([&] { empty->MoveFirst(); }), 3021);
    empty->SetIndex("id");
    empty->Seek("=", 1);
    EXPECT_TRUE(empty->NoMatch());
}

TEST_P(Recordsets, ErrorsCarryTheEngineNumbers)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = open("indexTest");
    auto rs = db->OpenRecordset("table3");
    struct Case { const char *name; std::function<void()> f; int number; };
    // The cases share one recordset and must run in this order. SetIndex("Nome") fails and leaves
    // no index, so the plain Seek still gives 3019; the case after it sets "id", and the last one
    // closes the recordset for good.
    const Case cases[] = {
        {"unknown table", [&] { db->OpenRecordset("NoSuchTable"); }, 3078},
        {"unknown index", [&] { rs->SetIndex("Nome"); }, 3800},
        {"unknown field", [&] { rs->Fields("Tipo"); }, 3265},
        {"seek without index", [&] { rs->Seek("=", 1); }, 3019},
        {"key not a number", [&] { rs->SetIndex("id"); rs->Seek("=", QStringLiteral("12a")); }, 3464},
        {"closed recordset", [&] { rs->Close(); rs->MoveFirst(); }, 3420},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.f), c.number);
    }
}

// Keys that only testIndexCodes holds, and only its Access 97 copy is among the fixtures:
// Table2: name (text key "row0".."row8"), data (long, ascending index "DataIndex") 0, 3245,
// 309840983, -23, -34534, Null, -349809345, 903809, -84533. Table12: "DataIndex" on two
// columns, text first.
TEST(RecordsetKeys, NegativeNullAndTwoColumnKeys)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = OpenDatabase(jetFixture("V1997/testIndexCodesV1997.mdb"), false, true);
    auto rs = db->OpenRecordset("Table2");
    rs->SetIndex("DataIndex");
    QStringList walked;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        walked << rs->Fields("name").toString();
    // Ascending by data with Null first: Null, -349809345, -84533, -34534, -23, 0, 3245, 903809,
    // 309840983. Negative keys must therefore sort by value, not by size without the sign.
    EXPECT_EQ(walked, QStringList({"row5", "row6", "row8", "row4", "row3", "row0", "row1", "row7", "row2"}));

    struct Case { const char *op; QVariant key; const char *row; };
    // Null sorts below every number, yet >= -2000000000 must skip row5, which holds Null, and land
    // on row6 with -349809345.
    const Case cases[] = {
        {"=", QStringLiteral(" -23 "), "row3"},
        {"=", -349809345, "row6"},
        {">=", 1, "row1"},
        {">=", -2000000000, "row6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        rs->Seek(c.op, c.key);
        EXPECT_EQ(rs->Fields("name").toString(), c.row);
    }

    auto names = db->OpenRecordset("Table2");
    names->SetIndex("PrimaryKey");
    names->Seek(">=", QStringLiteral("ROW7"));
    EXPECT_EQ(names->Fields("data").toInt(), 903809);

    auto two = db->OpenRecordset("Table12");
    two->SetIndex("DataIndex");
    // One value for an index on two columns: only the first column is compared, so a row whose
    // second column is Null can still match.
    two->Seek("=", QStringLiteral("MORE"));
    ASSERT_FALSE(two->NoMatch());
    EXPECT_EQ(two->Fields("name").toString(), "row2");
    EXPECT_TRUE(two->Fields("data2").isNull());
}

// Each string goes into open() as folder and file suffix, so a new version needs its fixture files
// under that naming.
INSTANTIATE_TEST_SUITE_P(AccessVersions, Recordsets, testing::Values("V1997", "V2000", "V2003"));

} // namespace
