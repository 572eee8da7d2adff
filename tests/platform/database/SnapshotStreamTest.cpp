#include "platform/database/Database.h"
#include "platform/database/IndexedFile.h"
#include "platform/database/JetSnapshot.h"
#include "platform/database/Recordset.h"

#include "Fixtures.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

jet::Table oneColumnTable(int type)
{
    jet::Table t;
    t.name = "T";
    jet::Column c;
    c.name = "K";
    c.type = type;
    t.columns.push_back(c);
    return t;
}

// Writes `values` as the rows of a one-column table (text unless given) and reads the stream back.
QByteArray streamOf(const std::vector<QVariant> &values, jet::Table t = oneColumnTable(jet::Memo))
{
    QTemporaryFile file;
    if (!file.open())
        throw std::runtime_error("no temporary file");
    {
        jet::SnapshotWriter out(file.handle());
        out.begin(4, 1);
        t.storedRowCount = quint32(values.size());
        out.beginTable(t, quint32(values.size()));
        for (const QVariant &v : values)
            out.value(v);
        out.end();
    }
    file.seek(0);
    return file.readAll();
}

TEST(SnapshotStream, ValuesReadBackAsWritten)
{
    // Null beside empty text, text at odd and even offsets, and a text longer than the
    // writer's buffer, so that one value is sent in several blocks.
    const QString longText(700'000, u'é');
    const std::vector<QVariant> values = {QVariant(),        QString(""),  QString("a"), QVariant(7),
                                          QString("bc"),     QVariant(true), QByteArray("xyz"),
                                          QString(longText), QVariant(2.5), QString("after")};
    const jet::Snapshot s = jet::deserialize(streamOf(values));
    ASSERT_EQ(s.tables.size(), 1u);
    const jet::Table &t = s.tables[0];
    ASSERT_EQ(t.rows.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.rows[i][0].isNull(), values[i].isNull());
        EXPECT_EQ(t.rows[i][0].typeId(), values[i].typeId());
        EXPECT_EQ(t.rows[i][0], values[i]);
    }
}

TEST(SnapshotStream, StreamCutShortAnywhereIsAnError)
{
    const QByteArray whole = streamOf({QString("abc"), QVariant(), QVariant(12), QString("de")});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_THROW(jet::deserialize(whole.left(length)), std::runtime_error) << length;
}

// A field's text must stay readable after the snapshot it came from is gone.
TEST(SnapshotStream, FieldTextIsACopyOfItsOwn)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    auto db = OpenDatabase(jetFixture("V1997/testIndexCodesV1997.mdb"), false, true);
    auto rs = db->OpenRecordset("Table2");
    rs->MoveFirst();
    const QString text = rs->Fields("name").toString();
    ASSERT_FALSE(text.isEmpty());
    const QByteArray &storage = db->Snapshot().storage;
    const auto *at = reinterpret_cast<const char *>(text.constData());
    EXPECT_FALSE(at >= storage.constData() && at < storage.constData() + storage.size());
}

// One numeric key column, out of table order: equal keys keep the table's order, Null
// comes first ascending and last descending, -0 equals 0.
TEST(IndexOrder, NumericKeysInKeyOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<QVariant> keys = {5,   QVariant(), -3, 5, 1e10, -0.0, 0, -1e300, QVariant(), 5, -3, nan};
    struct Case {
        bool descending;
        std::vector<int> order;
    };
    const Case cases[] = {
        {false, {1, 8, 7, 2, 10, 5, 6, 0, 3, 9, 4, 11}},
        {true, {11, 4, 0, 3, 9, 5, 6, 2, 10, 7, 1, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.descending);
        jet::Table t = oneColumnTable(jet::Double);
        jet::Index idx;
        idx.name = "K";
        idx.columns.push_back({0, c.descending});
        t.indexes.push_back(idx);
        const IndexedFile file(jet::deserialize(streamOf(keys, t)));
        EXPECT_EQ(file.snapshot().tables[0].indexes[0].order, c.order);
    }
}

} // namespace
