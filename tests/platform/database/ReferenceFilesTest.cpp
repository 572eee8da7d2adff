/*
 * Compares what the engine reads from each fixture database with a JSON reference for the same
 * file. For every table it checks the columns, then pairs reference rows with engine rows by
 * value, and then checks the index definitions and their order. The pairing carries the result:
 * index orders in the reference are row numbers of the reference, and they mean something to the
 * engine's rows only through it. sameValue decides when two values count as equal, and rowText
 * turns a row into one string for the order check.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/JetSnapshot.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Index orders whose text keys hold punctuation, control characters or
// symbols where the engine's general sort order differs from the collation
// used here; every other index must match the order Access stored.
const QSet<QString> kKnownTextOrderDifferences = {
    "V1997/testIndexCodesV1997.mdb:Table1.DataIndex",  "V1997/testIndexCodesV1997.mdb:Table1_desc.DataIndex",
    "V1997/testIndexCodesV1997.mdb:Table11.data",      "V1997/testIndexCodesV1997.mdb:Table11.dataDesc",
    "V1997/testIndexCodesV1997.mdb:Table14.DataIndex", "V1997/testIndexCodesV1997.mdb:Table14_desc.DataIndex",
    "V1997/testIndexCodesV1997.mdb:Table15.DataIndex", "V1997/testIndexCodesV1997.mdb:Table15_desc.DataIndex",
};

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A file that can't
// be read or parsed gives an empty object, so the comparison of table counts then fails too.
QJsonObject reference(const QString &file)
{
    QFile f(jetFixture("reference/" + file + ".json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The reference shows bytes as signed and floats widened; compare as values.
bool sameValue(const QVariant &got, const QJsonValue &want, const QString &type)
{
    // Null is settled first, since a Null QVariant would otherwise convert to 0, false or empty
    // text and match such a value.
    if (want.isNull())
        return got.isNull();
    if (got.isNull())
        return false;
    // A reference of -1 and an engine value of 255 are the same byte: both give 255 under the
    // mask. This must come before the general number check, which would find them different.
    if (type == u"BYTE")
        return (got.toInt() & 0xff) == (want.toInt() & 0xff);
    // The tolerance grows with the value but not below 1e-9: a wanted 1000000 allows 0.001, and a
    // wanted 0.5 allows 1e-9.
    if (type == u"FLOAT" || type == u"DOUBLE")
        return std::fabs(got.toDouble() - want.toDouble()) <= 1e-9 * std::max(1.0, std::fabs(want.toDouble()));
    // Only the length is compared, since the reference holds a text such as <bytes:3> in place of
    // the content.
    if (type == u"OLE" || type == u"BINARY")
        return want.toString() == QStringLiteral("<bytes:%1>").arg(got.toByteArray().size());
    if (want.isBool())
        return got.toBool() == want.toBool();
    if (want.isDouble())
        return got.toDouble() == want.toDouble();
    return got.toString() == want.toString();
}

// Null is spelled out so that it doesn't read the same as empty text in the joined row.
QString rowText(const jet::Row &row)
{
    QStringList parts;
    for (const QVariant &v : row)
        parts << (v.isNull() ? QStringLiteral("Null") : v.toString());
    return parts.join(u'|');
}

class ReferenceFiles : public testing::TestWithParam<std::string>
{
};

TEST_P(ReferenceFiles, EngineReadsWhatAccessStored)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    const QString file = QString::fromStdString(GetParam());
    const QJsonObject ref = reference(file);
    const Database db(jetFixture(file), false, true);
    // A reference into db, so db has to live as long as the tables and indexes taken from it
    // below.
    const jet::Snapshot &snapshot = db.Snapshot();

    const QJsonArray tables = ref["tables"].toArray();
    EXPECT_EQ(snapshot.tables.size(), size_t(tables.size()));
    for (const QJsonValue &tv : tables) {
        const QJsonObject rt = tv.toObject();
        const QString name = rt["name"].toString();
        SCOPED_TRACE(name.toStdString());
        const jet::Table *t = snapshot.table(name);
        // ASSERT, because the pointer is used right away. It ends the test for this whole file,
        // including the tables still to come.
        ASSERT_NE(t, nullptr);

        const QJsonArray columns = rt["columns"].toArray();
        ASSERT_EQ(t->columns.size(), size_t(columns.size()));
        // Type names by column position; sameValue needs them later for every cell of the rows.
        QStringList types;
        for (int c = 0; c < columns.size(); ++c) {
            const QJsonObject rc = columns[c].toObject();
            types << rc["type"].toString();
            EXPECT_EQ(t->columns[size_t(c)].name, rc["name"].toString());
            EXPECT_EQ(t->columns[size_t(c)].length, rc["length"].toInt());
            EXPECT_EQ(t->columns[size_t(c)].autoNumber, rc["autoNumber"].toBool());
        }

        // Rows: the same set (scan order may differ in files with moved rows);
        // each reference position is mapped to the engine's row of equal values.
        const QJsonArray rows = rt["rows"].toArray();
        ASSERT_EQ(t->rows.size(), size_t(rows.size()));
        EXPECT_EQ(t->storedRowCount, t->rows.size());
        // Index is the reference row, value is the engine row, and -1 means not paired yet.
        std::vector<int> engineRowOf(size_t(rows.size()), -1);
        // An engine row can be paired only once. Two equal reference rows therefore need two equal
        // engine rows, and a lost duplicate shows up as unpaired.
        std::vector<bool> used(t->rows.size(), false);
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray want = rows[r].toArray();
            for (size_t g = 0; g < t->rows.size() && engineRowOf[size_t(r)] < 0; ++g) {
                // A row already taken starts as false, which also skips the comparison of its
                // columns.
                bool same = !used[g];
                for (int c = 0; same && c < want.size(); ++c)
                    same = sameValue(t->rows[g][size_t(c)], want[c], types[c]);
                if (same) {
                    engineRowOf[size_t(r)] = int(g);
                    used[g] = true;
                }
            }
            EXPECT_GE(engineRowOf[size_t(r)], 0) << "reference row " << r << " not read";
        }

        const QJsonArray indexes = rt["indexes"].toArray();
        EXPECT_EQ(t->indexes.size(), size_t(indexes.size()));
        for (const QJsonValue &iv : indexes) {
            const QJsonObject ri = iv.toObject();
            const QString indexName = ri["name"].toString();
            SCOPED_TRACE(indexName.toStdString());
            const jet::Index *idx = t->index(indexName);
            ASSERT_NE(idx, nullptr);
            EXPECT_EQ(idx->primary, ri["primary"].toBool());
            EXPECT_EQ(idx->foreign, ri["foreign"].toBool());
            EXPECT_EQ(idx->unique, ri["unique"].toBool());
            EXPECT_EQ(idx->ignoreNulls, ri["ignoreNulls"].toBool());
            EXPECT_EQ(idx->required, ri["required"].toBool());
            EXPECT_EQ(idx->indexNumber, ri["indexNumber"].toInt());
            EXPECT_EQ(idx->indexDataNumber, ri["indexDataNumber"].toInt());
            const QJsonArray keyColumns = ri["columns"].toArray();
            ASSERT_EQ(idx->columns.size(), size_t(keyColumns.size()));
            for (int k = 0; k < keyColumns.size(); ++k) {
                const QJsonObject kc = keyColumns[k].toObject();
                // A key column is stored as a position in the table's column list, so the name is
                // looked up there.
                EXPECT_EQ(t->columns[size_t(idx->columns[size_t(k)].column)].name, kc["name"].toString());
                EXPECT_EQ(idx->columns[size_t(k)].descending, kc["order"].toString() == u"DESC");
            }
            // Skips only the order check; the index's flags and key columns have been compared by
            // now.
            if (kKnownTextOrderDifferences.contains(file + u':' + name + u'.' + indexName))
                continue;
            // Compared as row values: rows of equal keys are interchangeable
            // only when they are equal throughout.
            const QJsonArray order = ri["order"].toArray();
            ASSERT_EQ(idx->order.size(), size_t(order.size()));
            for (int p = 0; p < order.size(); ++p) {
                // If the reference order starts with row 2 and engineRowOf[2] is 5, the engine's
                // first row in this index must have the same values as its row 5.
                const int want = engineRowOf[size_t(order[p].toInt())];
                EXPECT_EQ(rowText(t->rows[size_t(idx->order[size_t(p)])]), rowText(t->rows[size_t(want)]))
                    << "position " << p;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AccessMade, ReferenceFiles, testing::ValuesIn(jetFixtureFiles()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             QString name = QString::fromStdString(info.param);
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores, so V1997/testV1997.mdb becomes V1997_testV1997_mdb.
                             name.replace(u'/', u'_').replace(u'.', u'_');
                             return name.toStdString();
                         });

} // namespace
