/*
 * Reads a small content database through its indexes, seeks and fields, once in the jet3 and once
 * in the jet4 format, and expects the same results from both. Each test opens its own
 * non-exclusive connection; one helper returns a recordset with its index already chosen, and
 * another walks a recordset from first to last row and gathers one field. The tests cover the
 * order an index gives, where a seek lands, Null against empty text, and searches that seek once
 * and then step forward.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <gtest/gtest.h>

namespace {

// The content database of content.txt, in each format the writer produces.
class ContentSchema : public ::testing::TestWithParam<std::string>
{
protected:
    // GetParam can be used in a member initialiser because the test framework sets the parameter
    // before it constructs the test object.
    std::unique_ptr<Database> m_db = OpenDatabase(contentFixture(GetParam()), false, true);

    // The index is set before the recordset is handed out because Seek raises error 3019 when none
    // is chosen.
    std::unique_ptr<Recordset> table(const QString &name, const QString &index)
    {
        auto rs = m_db->OpenRecordset(name);
        rs->SetIndex(index);
        return rs;
    }

    // Null is gathered as the word "null", since toString alone would make it look the same as an
    // empty string.
    static QStringList walk(Recordset &rs, const QString &field)
    {
        QStringList values;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            values << (rs.Fields(field).isNull() ? QStringLiteral("null") : rs.Fields(field).toString());
        return values;
    }
};

TEST_P(ContentSchema, EveryIndexWalksInKeyOrderWithEqualKeysInTableOrder)
{
    struct Case { const char *table; const char *index; const char *field; QStringList order; };
    // The orders show the key rules. HotSpot tags sort as numbers, so 11118 follows 1201, where
    // text order would put it before 1130. File names ignore letter case, so l1116.rtf stands
    // between L1115.RTF and L1118.RTF. B001, B002 and B000 share tag 2001 and keep their table
    // order. Null comes before any number.
    const Case cases[] = {
        {"Testi", "PrimaryKey", "IdTesto", {"1000", "1115", "1116", "1118"}},
        {"Testi", "Nome", "FileName", {"CONTENTS.RTF", "L1115.RTF", "l1116.rtf", "L1118.RTF"}},
        {"HotSpot", "Tag", "Tag", {"-5", "1130", "1140", "1200", "1201", "11118", "30001", "30002"}},
        {"GruppiBiblio", "Tag", "FileName",
         {"B001.RTF", "B002.RTF", "B000.RTF", "B003.RTF", "B004.RTF", "B009.RTF"}},
        {"GruppiBiblio", "TAG", "FileName",
         {"B001.RTF", "B002.RTF", "B000.RTF", "B003.RTF", "B004.RTF", "B009.RTF"}},
        {"Test", "documento", "Documento", {"null", "1", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.index);
        auto rs = table(c.table, c.index);
        EXPECT_EQ(rs->Index().toLower(), QString(c.index).toLower());
        EXPECT_EQ(walk(*rs, c.field), c.order);
    }
    EXPECT_EQ(m_db->OpenRecordset("Bibliografia")->RecordCount(), 4);
}

TEST_P(ContentSchema, HotSpotSeeksAsTheWindowsMakeThem)
{
    auto rs = table("HotSpot", "Tag");
    struct Case { const char *name; const char *op; QVariant key; const char *fileName; };
    // A null fileName means that no match is expected, while "" means a match whose FileName is
    // empty. The keys next to 1131 are 1130 and 1140, so ">=" lands on 1140; 30003 lies above the
    // highest key, 30002.
    const Case cases[] = {
        {"tag as a number", "=", 1130, "L1130.RTF"},
        {"tag as decimal text", "=", QStringLiteral("1130"), "L1130.RTF"},
        {"negative tag", "=", QStringLiteral("-5"), "http://example.org/a|b"},
        {"foreword tag", "=", 11118, "L1118.RTF"},
        {"tag between keys", "=", 1131, nullptr},
        {">= lands on the next key", ">=", 1131, ""},
        {">= on a key", ">=", QStringLiteral("30001"), "I0001.BMP"},
        {">= above every key", ">=", 30003, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rs->Seek(c.op, c.key);
        // This has to stop the test on a mismatch: after a failed seek there is no current row,
        // and reading a field would raise error 3021.
        ASSERT_EQ(rs->NoMatch(), c.fileName == nullptr);
        if (c.fileName)
            EXPECT_EQ(rs->Fields("FileName").toString(), c.fileName);
        else
            EXPECT_TRUE(rs->Eof());
    }
}

TEST_P(ContentSchema, ValuesReadBackAsStored)
{
    auto rs = table("HotSpot", "Tag");
    rs->Seek("=", 1200);
    EXPECT_TRUE(rs->Fields("Tipo").isNull());
    rs->Seek("=", 1201);
    EXPECT_EQ(rs->Fields("Tipo").toString(), "t");
    // Tag 1140 has an empty FileName and a Null Precedente. Only isNull tells the two apart, as
    // toString gives "" for both.
    rs->Seek("=", 1140);
    EXPECT_FALSE(rs->Fields("FileName").isNull());
    EXPECT_EQ(rs->Fields("FileName").toString(), "");
    EXPECT_TRUE(rs->Fields("Precedente").isNull());
    rs->Seek("=", 30002);
    EXPECT_EQ(rs->Fields("Precedente").toString(), "I0001.BMP");
    EXPECT_EQ(rs->Fields("Tag").toInt(), 30002);

    // With no index set, the recordset starts on the first row in table order and MoveLast goes to
    // the last one stored.
    auto bib = m_db->OpenRecordset("Bibliografia");
    EXPECT_EQ(bib->Fields("Descrizione").toString(), "Rossi M., \"Anatomia\" del ginocchio, 1994");
    bib->MoveLast();
    EXPECT_EQ(bib->Fields("Descrizione").toString(), "Müller K., Chirurgie [Band 2]");
    EXPECT_EQ(bib->Fields("Nome").toString(), "BIB002");
}

// The reader's searches: a document by name then by number; a group's entries by its tag.
TEST_P(ContentSchema, DocumentAndGroupSearches)
{
    auto testi = table("Testi", "Nome");
    testi->Seek("=", QStringLiteral("L1116.RTF"));
    ASSERT_FALSE(testi->NoMatch());
    // The id is taken while the row found by name is still current. Seeking it again under
    // PrimaryKey makes MoveNext follow the document numbers: 1116, then 1118, then the end.
    const QVariant id = testi->Fields("IdTesto");
    testi->SetIndex("PrimaryKey");
    testi->Seek("=", id);
    ASSERT_FALSE(testi->NoMatch());
    testi->MoveNext();
    EXPECT_EQ(testi->Fields("FileName").toString(), "L1118.RTF");
    testi->MoveNext();
    EXPECT_TRUE(testi->Eof());

    auto groups = table("GruppiBiblio", "TAG");
    struct Case { QVariant tag; QStringList entries; };
    const Case cases[] = {
        {QStringLiteral("2001"), {"B001.RTF", "B002.RTF", "B000.RTF"}},
        {2003, {"B009.RTF"}},
        {2000, {}},  // lands on 2001, whose tag differs
        {2004, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toString().toStdString());
        QStringList entries;
        // A ">=" seek stops on the first entry of the tag or, if the tag is absent, on the next
        // higher one, so the loop compares the tag on every row. For 2001 it takes three entries
        // and stops at the first row with another tag.
        groups->Seek(">=", c.tag);
        // NoMatch and Eof are tested first, since a field can be read only while there is a
        // current row.
        while (!groups->NoMatch() && !groups->Eof() && groups->Fields("Tag").toString() == c.tag.toString()) {
            entries << groups->Fields("FileName").toString();
            groups->MoveNext();
        }
        EXPECT_EQ(entries, c.entries);
    }
}

// The parameter becomes part of the file name in contentFixture: "jet3" opens content-jet3.mdb.
INSTANTIATE_TEST_SUITE_P(Formats, ContentSchema, ::testing::Values("jet3", "jet4"));

} // namespace
