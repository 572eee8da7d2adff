/*
 * Drives a list widget bound to a data source with simulated mouse and key events, and checks
 * which bound value and text the selected row gives. The fixture opens the jet4 content database,
 * names the shown and the bound field, attaches the source and refreshes it, so a test starts with
 * a filled list and no selected value. Rows reach the list when the source refreshes; clicks and
 * arrow keys then move the selection, which is read back through SelectedValue and SelectedText.
 */
#include "Fixtures.h"

#include "platform/database/DataSource.h"
#include "platform/database/Query.h"
#include "platform/database/Recordset.h"
#include "platform/database/widgets/BoundList.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The bibliography list as the search window binds it: Descrizione shown, Nome bound.
class BoundListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_source.setDatabaseName(contentFixture("jet4"));
        m_source.setReadOnly(true);
        m_source.setRecordSource(Query::Table("Bibliografia"));
        m_list.setListField("Descrizione");
        m_list.setBoundColumn("Nome");
        m_list.setDataSource(&m_source);
        // Size and visibility give the rows a real geometry, which clickRow needs to find the
        // centre of a row.
        m_list.resize(400, 200);
        m_list.show();
        // The list is attached before this first refresh, so it is the refresh that fills it.
        m_source.Refresh();
    }

    QStringList shown() const
    {
        QStringList texts;
        for (int i = 0; i < m_list.count(); ++i)
            texts << m_list.item(i)->text();
        return texts;
    }

    void clickRow(int row)
    {
        // Item rectangles are in viewport coordinates and an item view takes its mouse events
        // there, so the click goes to the viewport and not to the list itself.
        QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, m_list.visualItemRect(m_list.item(row)).center());
    }

    // Declared before the list and so destroyed after it: the pointer given to setDataSource stays
    // valid for the list's whole life.
    DataSource m_source;
    BoundList m_list;
};

TEST_F(BoundListTest, ShowsEveryRowAndGivesTheSelectedRowsValues)
{
    // Rows keep table order and are not sorted by name: BIB001, BIB003, the row whose Nome is
    // Null, BIB002.
    EXPECT_EQ(shown(), QStringList({"Rossi M., \"Anatomia\" del ginocchio, 1994", "", "Senza codice",
                                    "Müller K., Chirurgie [Band 2]"}));
    EXPECT_EQ(m_list.SelectedValue(), "");
    EXPECT_EQ(m_list.SelectedText(), "");

    QSignalSpy clicks(&m_list, &BoundList::Click);
    struct Case { int row; const char *value; const char *text; };
    const Case cases[] = {
        {3, "BIB002", "Müller K., Chirurgie [Band 2]"},
        {1, "BIB003", ""},              // Null description
        {2, "", "Senza codice"},        // Null bound value reads blank
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        clickRow(c.row);
        EXPECT_EQ(m_list.SelectedValue(), c.value);
        EXPECT_EQ(m_list.SelectedText(), c.text);
    }
    EXPECT_EQ(clicks.count(), 3);
    // The data source's recordset is back on its first row after the fill.
    EXPECT_EQ(m_source.Recordset()->Fields("Nome").toString(), "BIB001");
}

TEST_F(BoundListTest, RefillsWhenTheDataSourceRefreshesAndDropsTheSelection)
{
    clickRow(0);
    // A row needs to match just one pattern: "*codice" takes "Senza codice" and "*chirurgie*"
    // takes the BIB002 row in spite of its capital C. The clicked row, BIB001, matches neither.
    m_source.setRecordSource(Query::LikeAny("Bibliografia", "Descrizione", {"*chirurgie*", "*codice"}));
    m_source.Refresh();
    EXPECT_EQ(shown(), QStringList({"Senza codice", "Müller K., Chirurgie [Band 2]"}));
    EXPECT_EQ(m_list.SelectedValue(), "");

    m_source.setRecordSource(Query::LikeAny("Bibliografia", "Descrizione", {"*nothing*"}));
    m_source.Refresh();
    EXPECT_EQ(m_list.count(), 0);
    EXPECT_FALSE(m_source.HoldsRows());
}

TEST_F(BoundListTest, KeysDoubleClickAndFocus)
{
    QSignalSpy keys(&m_list, &BoundList::KeyPress);
    QSignalSpy clicks(&m_list, &BoundList::Click);
    QSignalSpy doubleClicks(&m_list, &BoundList::DblClick);

    // A widget gets the application's keyboard focus only in an active window, so the focus check
    // has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_list));
    // Focus is dropped first, so that the check proves SetFocus brought it back.
    m_list.clearFocus();
    m_list.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), &m_list);

    // Arrows move the selection from the focused row (a Click each) and give no character.
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.SelectedValue(), "BIB003");
    QTest::keyClick(&m_list, Qt::Key_Up);
    EXPECT_EQ(m_list.SelectedValue(), "BIB001");
    // Row 0 has nothing above it, so this third arrow key changes no selection and the Click count
    // stays at 2.
    QTest::keyClick(&m_list, Qt::Key_Up);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(&m_list, Qt::Key_Return);
    QTest::keyClick(&m_list, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&m_list, 'a');
    // Return and keypad Enter both give 13, the carriage return, and a letter gives its character
    // code, 97 for 'a'. The three arrow presses add nothing to the count.
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys[0][0].toInt(), 13);
    EXPECT_EQ(keys[1][0].toInt(), 13);
    EXPECT_EQ(keys[2][0].toInt(), int('a'));

    clickRow(3);
    QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, {}, m_list.visualItemRect(m_list.item(3)).center());
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(m_list.SelectedValue(), "BIB002");
}

TEST_F(BoundListTest, AFieldTheRecordSourceLacksLeavesTheListEmpty)
{
    // A change of the bound column refills the list at once, with no Refresh: an unknown field
    // takes it from 4 rows to 0, and the valid name brings the 4 back.
    m_list.setBoundColumn("Codice");
    EXPECT_EQ(m_list.count(), 0);
    m_list.setBoundColumn("Nome");
    EXPECT_EQ(m_list.count(), 4);
}

} // namespace
