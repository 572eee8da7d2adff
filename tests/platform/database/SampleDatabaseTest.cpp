/*
 * Opens the built sample database and spot-checks it through recordsets: a row count, the first
 * row in an index's order, an exact and a "greater or equal" search, and that two further tables
 * are not empty.
 */
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <gtest/gtest.h>

namespace {

// The sample edition's database as the build writes it from content/sample/gad.txt.
TEST(SampleDatabase, ReadsTheEditionsContent)
{
    Database db(QStringLiteral(MIRVA_BINARY_DIR "/content/sample/MDB/gad.mdb"), false, true);
    auto testi = db.OpenRecordset("Testi");
    EXPECT_EQ(testi->RecordCount(), 10);
    // No move follows SetIndex, so the field below is read from the row that setting the index
    // leaves current.
    testi->SetIndex("PrimaryKey");
    EXPECT_EQ(testi->Fields("FileName").toString(), "Contents.rtf");

    auto hotSpot = db.OpenRecordset("HotSpot");
    hotSpot->SetIndex("Tag");
    hotSpot->Seek("=", 11118);
    ASSERT_FALSE(hotSpot->NoMatch());
    EXPECT_EQ(hotSpot->Fields("Tipo").toString(), "J");

    auto groups = db.OpenRecordset("GruppiBiblio");
    groups->SetIndex("TAG");
    groups->Seek(">=", QStringLiteral("6101"));
    EXPECT_EQ(groups->Fields("FileName").toString(), "B0001.RTF");
    for (const char *table : {"Test", "Bibliografia"})
        EXPECT_GT(db.OpenRecordset(table)->RecordCount(), 0) << table;
}

} // namespace
