/*
 * Writes a one-table database with memo texts of chosen lengths and a final Null, then reads it
 * back and compares every value, once for each file format. The expected texts are kept in the
 * order the rows are written, so the reading loop pairs row i with text i by moving the recordset
 * along with its counter.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "tools/jetwriter/JetWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Memo values around the limits where a reader goes wrong: kept in the row or not, one page
// of long value or a chain of them, and the 16,383-byte bind size of libmdb.
TEST(LongValues, MemoValuesOfEveryLengthReadBackWhole)
{
    const int lengths[] = {0, 1, 64, 65, 2000, 4100, 8191, 8192, 16383, 16384, 70000};
    // The "è" lies outside ASCII, so character conversion is tested too. The lengths count QString
    // characters, not bytes of UTF-8.
    const QString pattern = QStringLiteral("Ginocchio è ");
    for (const auto format : {jetwriter::JetFormat::Jet3, jetwriter::JetFormat::Jet4}) {
        jetwriter::Database description;
        description.format = format;
        jetwriter::Table table;
        table.name = "Note";
        table.columns = {{"Id", jetwriter::ColumnType::Long}, {"Testo", jetwriter::ColumnType::Memo}};
        std::vector<QString> expected;
        for (int length : lengths) {
            QString text;
            // Whole copies of the 12-character pattern are added and the surplus is cut off:
            // length 65 takes six copies, 72 characters, cut to 65. Length 0 adds none.
            while (text.size() < length)
                text += pattern;
            text.truncate(length);
            expected.push_back(text);
            table.rows.push_back({std::to_string(table.rows.size()), text.toStdString()});
        }
        // The Null row is written last, so the recordset stands on it when the reading loop ends.
        table.rows.push_back({std::to_string(table.rows.size()), std::nullopt});
        description.tables.push_back(table);

        QTemporaryDir dir;
        const QString path = dir.filePath("notes.mdb");
        jetwriter::writeDatabaseFile(description, path.toStdString());
        Database db(path, false, true);
        auto rs = db.OpenRecordset("Note");
        for (size_t i = 0; i < expected.size(); ++i, rs->MoveNext()) {
            SCOPED_TRACE(std::to_string(lengths[i]) + (format == jetwriter::JetFormat::Jet3 ? " jet3" : " jet4"));
            const QVariant value = rs->Fields("Testo");
            // This matters most for length 0, which must come back as empty text and not as Null.
            EXPECT_FALSE(value.isNull());
            EXPECT_EQ(value.toString().size(), expected[i].size());
            EXPECT_TRUE(value.toString() == expected[i]);
        }
        EXPECT_TRUE(rs->Fields("Testo").isNull());
    }
}

} // namespace
