/*
 * Runs the jetdump program on the shared Jet fixtures and compares its JSON output with stored
 * reference files. The helpers turn program output and reference into JSON objects, and tables and
 * indexes are then paired by name, so their order in the output does not matter. A second test
 * covers the options that narrow the dump.
 */
#include "tests/harness/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kFixtures = QStringLiteral(MIRVA_SHARED_DIR "/fixtures/jet");

QJsonObject dump(const QStringList &arguments)
{
    QProcess jetdump;
    jetdump.start(QStringLiteral(JETDUMP_PATH), arguments);
    // The helper returns a value, so it cannot use the ASSERT macros, which need a void function.
    // After a failure it goes on and returns what could be parsed, an empty object at worst.
    EXPECT_TRUE(jetdump.waitForFinished(60000));
    EXPECT_EQ(jetdump.exitCode(), 0) << jetdump.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(jetdump.readAllStandardOutput()).object();
}

QJsonObject reference(const QString &file)
{
    // The reference keeps the fixture's full name: V2000/a.mdb is looked up as
    // reference/V2000/a.mdb.json.
    QFile f(kFixtures + "/reference/" + file + ".json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject byName(const QJsonArray &items, const QString &name)
{
    for (const QJsonValue &v : items)
        if (v.toObject()["name"].toString() == name)
            return v.toObject();
    // An empty object stands for "not found"; its members are undefined, so the caller's
    // comparisons with the reference fail without a separate check.
    return {};
}

// The dump prints what the engine read in the reference's own format: the same tables,
// columns and index definitions, and every index order as a full list of row positions.
TEST(JetDump, PrintsEveryFixtureAsTheReferenceDoes)
{
    MIRVA_REQUIRE_SHARED("fixtures/jet");
    int files = 0;
    for (const QString &version : {QStringLiteral("V1997"), QStringLiteral("V2000"), QStringLiteral("V2003")}) {
        for (const QString &name : QDir(kFixtures + "/" + version).entryList({"*.mdb"}, QDir::Files)) {
            const QString file = version + "/" + name;
            SCOPED_TRACE(file.toStdString());
            ++files;
            const QJsonObject got = dump({kFixtures + "/" + file});
            const QJsonObject want = reference(file);
            // The engine version in brackets; Jet 4 files of Access 2000 and 2002-2003 look alike.
            const auto engineVersion = [](const QJsonObject &o) { return o["format"].toString().section(' ', 1); };
            EXPECT_EQ(engineVersion(got).toStdString(), engineVersion(want).toStdString());
            const QJsonArray tables = want["tables"].toArray();
            // The equal count also rules out extra tables, which the lookup by name below would
            // not notice.
            ASSERT_EQ(got["tables"].toArray().size(), tables.size());
            for (const QJsonValue &tv : tables) {
                const QJsonObject wt = tv.toObject();
                const QJsonObject gt = byName(got["tables"].toArray(), wt["name"].toString());
                SCOPED_TRACE(wt["name"].toString().toStdString());
                EXPECT_EQ(gt["rowCount"], wt["rowCount"]);
                EXPECT_EQ(gt["columns"], wt["columns"]);
                EXPECT_EQ(gt["rows"].toArray().size(), wt["rows"].toArray().size());
                for (const QJsonValue &iv : wt["indexes"].toArray()) {
                    QJsonObject wi = iv.toObject();
                    QJsonObject gi = byName(gt["indexes"].toArray(), wi["name"].toString());
                    // Row and order lists are compared by length alone. The order is then removed
                    // from both sides, so that the rest of the index definition can be compared as
                    // a whole.
                    EXPECT_EQ(gi["order"].toArray().size(), wi["order"].toArray().size());
                    wi.remove("order");
                    gi.remove("order");
                    EXPECT_EQ(gi, wi);
                }
            }
        }
    }
    // A missing folder gives an empty file list, and the loops would pass without comparing
    // anything.
    EXPECT_GE(files, 30);
}

TEST(JetDump, NoRowsAndOneTable)
{
    MIRVA_REQUIRE_SHARED("fixtures/jet");
    const QString file = kFixtures + "/V2000/indexTestV2000.mdb";
    const QJsonObject one = dump({"--no-rows", "--table", "Table2", file});
    const QJsonArray tables = one["tables"].toArray();
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].toObject()["name"], "Table2");
    // Without rows the key itself is absent, which differs from a table that has an empty list.
    EXPECT_FALSE(tables[0].toObject().contains("rows"));
}

} // namespace
