#include "Fixtures.h"

#include "platform/database/DataSource.h"
#include "platform/database/LikePattern.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

TEST(LikePattern, EnginePatternLanguage)
{
    struct Case { const char *pattern; const char *text; bool matches; };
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

TEST(LikePattern, MalformedPatternIsAnError)
{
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
    DataSource data;
    int refreshed = 0;
    QObject::connect(&data, &DataSource::Refreshed, [&] { ++refreshed; });
    data.setDatabaseName(jetFixture("V1997/TESTINDEXCODESV1997.MDB"));
    data.setReadOnly(true);
    data.setRecordSource(Query::Table("Table11"));
    data.Refresh();
    ASSERT_TRUE(data.HoldsRows());
    EXPECT_EQ(data.Recordset()->RecordCount(), 52);

    struct Case { const char *name; QStringList patterns; int rows; };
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
    EXPECT_EQ(refreshed, 6);

    // A rejected pattern leaves the previous result in place.
    data.setRecordSource(Query::LikeAny("Table11", "data", {"*[a*"}));
    EXPECT_THROW(data.Refresh(), RuntimeError);
    EXPECT_EQ(data.Recordset()->RecordCount(), 0);
    EXPECT_EQ(refreshed, 6);
}

} // namespace
