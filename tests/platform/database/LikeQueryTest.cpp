/*
 * Checks the pattern language on its own and then the queries built on it. The first tests call
 * LikePattern directly, the data source test counts rows of a known table, and the column search
 * compares whole queries with a row-by-row match. That last test takes its expected rows from
 * LikePattern itself, so it shows that the two ways agree, while the pattern tests show that the
 * matching is right.
 */
#include "Fixtures.h"

#include "platform/database/DataSource.h"
#include "platform/database/Database.h"
#include "platform/database/JetSnapshot.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

TEST(LikePattern, EnginePatternLanguage)
{
    struct Case { const char *pattern; const char *text; bool matches; };
    // Letter case is ignored, * also stands for nothing, ? needs exactly one character and # a
    // digit. Spaces count, so "* cardio*" misses "echocardiography". A star or an opening bracket
    // is literal inside brackets, and a closing bracket on its own is an ordinary character.
    const Case cases[] = {
        {"*heart*", "Congenital HEART disease", true},
        {"*heart*", "hear", false},
        {"*O'Brien*", "by O'Brien et al.", true},
        {"*a, b*", "x a, b y", true},
        {"*a, b*", "x a,b y", false},
        {"* cardio*", "echo cardiography", true},
        {"* cardio*", "echocardiography", false},
        {"**", "", true},
        {"*", "anything", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {"#", "7", true},
        {"#", "x", false},
        {"[abc]x", "Bx", true},
        {"[a-c]x", "dx", false},
        {"[!a]x", "ax", false},
        {"[!a]x", "bx", true},
        {"*[*]*", "5 * 3", true},
        {"*[*]*", "5 x 3", false},
        {"*[[]*", "a [b", true},
        {"a]b", "a]b", true},
        {"*\"*", "the \"quoted\" word", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(LikePattern(c.pattern).matches(c.text), c.matches);
    }
}

// The folding that searched columns keep is the toolkit's folding of each unit, every
// unit of the basic plane included (ASCII goes a shorter way).
TEST(LikePattern, FoldsEveryUnitAsTheToolkitDoes)
{
    QString units(0x10000, Qt::Uninitialized);
    for (int u = 0; u < 0x10000; ++u)
        units[u] = QChar(char16_t(u));
    // The whole string is folded in one call, so the comparison by index also requires that
    // folding keeps each unit in its place.
    const QString folded = LikePattern::foldCase(units);
    // ASSERT stops at the first differing unit and prints its number, instead of reporting up to
    // 65536 failures.
    for (int u = 0; u < 0x10000; ++u)
        ASSERT_EQ(folded[u], units[u].toCaseFolded()) << u;
}

TEST(LikePattern, MalformedPatternIsAnError)
{
    // One bracket is never closed and the other holds a range that runs backwards. The constructor
    // must throw, before any text is matched.
    for (const char *bad : {"*[abc*", "*[z-a]*"}) {
        SCOPED_TRACE(bad);
        int number = 0;
        try {
            LikePattern p(bad);
        } catch (const RuntimeError &e) {
            number = e.Number();
        }
        EXPECT_EQ(number, 3075);
    }
}

// testIndexCodesV1997 Table11.data holds "!", "'", "*", ";", "<", "a a",
// "aa", "abc" and similar texts; its 52 rows give the data source a table.
TEST(DataSource, RunsTableAndPatternQueries)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    DataSource data;
    int refreshed = 0;
    QObject::connect(&data, &DataSource::Refreshed, [&] { ++refreshed; });
    // The name is given in capitals although the file is testIndexCodesV1997.mdb, so the lookup
    // must ignore letter case.
    data.setDatabaseName(jetFixture("V1997/TESTINDEXCODESV1997.MDB"));
    data.setReadOnly(true);
    data.setRecordSource(Query::Table("Table11"));
    data.Refresh();
    ASSERT_TRUE(data.HoldsRows());
    EXPECT_EQ(data.Recordset()->RecordCount(), 52);

    struct Case { const char *name; QStringList patterns; int rows; };
    // The case without rows has to stay last, because the check after the rejected pattern expects
    // its count of 0.
    const Case cases[] = {
        {"one term anywhere, any letter case", {"*abc*"}, 3},
        {"terms joined by OR", {"*abc*", "*acb*"}, 4},
        {"a quote is a character", {"*'*"}, 1},
        {"star inside brackets", {"*[*]*"}, 1},
        {"nothing", {"*zzz*"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        data.setRecordSource(Query::LikeAny("Table11", "data", c.patterns));
        data.Refresh();
        EXPECT_EQ(data.Recordset()->RecordCount(), c.rows);
        EXPECT_EQ(data.HoldsRows(), c.rows > 0);
    }
    // One refresh for the whole table and five for the cases.
    EXPECT_EQ(refreshed, 6);

    // A rejected pattern leaves the previous result in place.
    data.setRecordSource(Query::LikeAny("Table11", "data", {"*[a*"}));
    // Building the query does not throw; the pattern is rejected when Refresh runs it. The counter
    // below shows that a failed refresh sends no signal.
    EXPECT_THROW(data.Refresh(), RuntimeError);
    EXPECT_EQ(data.Recordset()->RecordCount(), 0);
    EXPECT_EQ(refreshed, 6);
}

// A table's row or the fields of a recordset's row.
template <typename Values> QString rowText(const Values &values)
{
    // Null gets a word of its own, because an empty text leaves nothing between the bars and the
    // two must stay distinct.
    QStringList parts;
    for (const QVariant &v : values)
        parts << (v.isNull() ? QStringLiteral("Null") : v.toString());
    return parts.join(u'|');
}

// A search over a whole column finds exactly the rows that the pattern matches one by one:
// terms taken from the rows in the other letter case, terms that would run from one row
// into the next, and the empty term, over every column of every table of the real files.
class ColumnSearch : public testing::TestWithParam<std::string>
{
};

TEST_P(ColumnSearch, FindsTheRowsThePatternMatchesOneByOne)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    Database db(jetFixture(QString::fromStdString(GetParam())), false, true);
    for (const jet::Table &t : db.Snapshot().tables) {
        for (size_t c = 0; c < t.columns.size(); ++c) {
            std::vector<QString> texts;
            // A null still adds an empty entry, so that texts[r] and t.rows[r] speak of the same
            // row.
            for (const jet::Row &row : t.rows)
                texts.push_back(row[c].isNull() ? QString() : row[c].toString());
            // The empty term becomes the pattern "**", which must find every row whose value is
            // not null.
            QStringList terms = {QString()};
            // The limit is tested before each row, and a row adds up to three terms, so a list can
            // end with 26.
            for (size_t r = 0; r < texts.size() && terms.size() < 24; ++r) {
                const QString &text = texts[r];
                // From "cardiology" this takes "DI", from position 10 / 3 = 3, and "car".
                if (text.size() >= 2)
                    terms << text.mid(text.size() / 3, 2).toUpper() << text.left(3).toLower();
                // For the neighbours "abc" and "def" the term is "cd", which a search through
                // joined texts would wrongly find across the border.
                if (r + 1 < texts.size() && !text.isEmpty() && !texts[r + 1].isEmpty())
                    terms << text.right(1) + texts[r + 1].left(1);
            }
            for (const QString &term : terms) {
                SCOPED_TRACE((t.name + u'.' + t.columns[c].name + QStringLiteral(" ~ ") + term).toStdString());
                const QString pattern = u'*' + term + u'*';
                QStringList want, got;
                // Null rows are left out here because texts holds them as empty, and "**" would
                // match that.
                for (size_t r = 0; r < texts.size(); ++r)
                    if (!t.rows[r][c].isNull() && LikePattern(pattern).matches(texts[r]))
                        want << rowText(t.rows[r]);
                auto found = Query::LikeAny(t.name, t.columns[c].name, {pattern}).Run(db);
                for (; !found->Eof(); found->MoveNext()) {
                    std::vector<QVariant> row;
                    // Reading the fields in the table's column order gives the same text as
                    // rowText on the stored row.
                    for (const jet::Column &column : t.columns)
                        row.push_back(found->Fields(column.name));
                    got << rowText(row);
                }
                // The lists are compared in order, so the query must also return its rows in the
                // table's order.
                ASSERT_EQ(got, want);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AccessMade, ColumnSearch, testing::ValuesIn(jetFixtureFiles()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             // "V1997/testV1997.mdb" becomes "V1997_testV1997_mdb", as test names
                             // allow only letters, digits and underscores. Keeping the folder
                             // tells apart files of the same name.
                             QString name = QString::fromStdString(info.param);
                             name.replace(u'/', u'_').replace(u'.', u'_');
                             return name.toStdString();
                         });

} // namespace
