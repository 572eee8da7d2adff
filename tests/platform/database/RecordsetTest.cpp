#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// testIndexCodesV1997 Table2: name (text key "row0".."row8"), data (long,
// indexed by DataIndex): 0, 3245, 309840983, -23, -34534, Null, -349809345,
// 903809, -84533.
std::unique_ptr<Database> indexCodes()
{
    return OpenDatabase(jetFixture("V1997/testIndexCodesV1997.mdb"), false, true);
}

TEST(Recordset, SeekFindsKeysGivenAsNumberOrDecimalText)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = indexCodes();
    auto rs = db->OpenRecordset("Table2");
    rs->SetIndex("DATAINDEX");
    EXPECT_EQ(rs->Index(), "DataIndex");

    struct Case { const char *name; const char *op; QVariant key; bool noMatch; const char *row; };
    const Case cases[] = {
        {"number", "=", 3245, false, "row1"},
        {"decimal text", "=", QStringLiteral("3245"), false, "row1"},
        {"text with blanks", "=", QStringLiteral(" -23 "), false, "row3"},
        {"lowest", "=", -349809345, false, "row6"},
        {">= lands on next key", ">=", 1, false, "row1"},
        {">= on an equal key", ">=", 0, false, "row0"},
        {">= below all keys", ">=", -2000000000, false, "row6"},
        {"= missing key", "=", 5, true, nullptr},
        {">= above all keys", ">=", 400000000, true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rs->Seek(c.op, c.key);
        EXPECT_EQ(rs->NoMatch(), c.noMatch);
        if (c.row) {
            EXPECT_EQ(rs->Fields("Name").toString(), c.row);
        } else {
            EXPECT_TRUE(rs->Eof());
            EXPECT_EQ(errorOf([&] { rs->Fields("name"); }), 3021);
        }
    }
}

TEST(Recordset, TextSeeksIgnoreLetterCaseAndNumbersBecomeText)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = indexCodes();
    auto rs = db->OpenRecordset("Table12");
    rs->SetIndex("DataIndex");
    rs->Seek("=", QStringLiteral("MORE"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("name").toString(), "row2");
    EXPECT_TRUE(rs->Fields("data2").isNull());

    auto names = db->OpenRecordset("Table2");
    names->SetIndex("PrimaryKey");
    names->Seek(">=", QStringLiteral("ROW7"));
    EXPECT_EQ(names->Fields("data").toInt(), 903809);
}

TEST(Recordset, IndexOrderWalkAndBothEnds)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = indexCodes();
    auto rs = db->OpenRecordset("Table2");
    rs->SetIndex("DataIndex");
    // Null first, then numeric order.
    QStringList walked;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        walked << rs->Fields("name").toString();
    EXPECT_EQ(walked, QStringList({"row5", "row6", "row8", "row4", "row3", "row0", "row1", "row7", "row2"}));

    EXPECT_TRUE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), 3021);
    rs->MovePrevious();
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields("name").toString(), "row2");

    rs->MoveFirst();
    EXPECT_FALSE(rs->Bof());
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(errorOf([&] { rs->Fields("name"); }), 3021);
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), 3021);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("name").toString(), "row5");

    rs->MoveLast();
    EXPECT_EQ(rs->Fields("name").toString(), "row2");
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

TEST(Recordset, DescendingIndexAndEmptyTable)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = indexCodes();
    auto desc = db->OpenRecordset("Table2_desc");
    desc->SetIndex("DataIndex");
    EXPECT_EQ(desc->Fields("data").toInt(), 309840983);
    desc->Seek("=", -23);
    EXPECT_EQ(desc->Fields("name").toString(), "row3");
    desc->MoveNext();
    EXPECT_EQ(desc->Fields("data").toInt(), -34534);

    auto other = OpenDatabase(jetFixture("V2003/testV2003.mdb"), false, true);
    auto empty = other->OpenRecordset("Table3");
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(errorOf([&] { empty->MoveFirst(); }), 3021);
    empty->SetIndex("id");
    empty->Seek("=", 1);
    EXPECT_TRUE(empty->NoMatch());
}

TEST(Recordset, ErrorsCarryTheEngineNumbers)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = indexCodes();
    auto rs = db->OpenRecordset("table2");
    struct Case { const char *name; std::function<void()> f; int number; };
    const Case cases[] = {
        {"unknown table", [&] { db->OpenRecordset("NoSuchTable"); }, 3078},
        {"unknown index", [&] { rs->SetIndex("Nome"); }, 3800},
        {"unknown field", [&] { rs->Fields("Tipo"); }, 3265},
        {"seek without index", [&] { rs->Seek("=", 1); }, 3019},
        {"key not a number", [&] { rs->SetIndex("DataIndex"); rs->Seek("=", QStringLiteral("12a")); }, 3464},
        {"closed recordset", [&] { rs->Close(); rs->MoveFirst(); }, 3420},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.f), c.number);
    }
}

} // namespace
