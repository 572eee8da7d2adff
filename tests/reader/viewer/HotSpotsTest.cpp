/*
 * HotSpots::follow takes a hot-spot tag and a view, looks the tag up in the GruppiBiblio and
 * HotSpot tables and calls one of the functions in HotSpotTargets. The tests pass in targets that
 * only record their argument and the view's hot-spot pointer at that moment, so rule order and
 * pointer handling can be checked without opening windows. The pointer starts at 0 and has to be 0
 * again after each call, even when a target throws. Lookup tables that were never opened must
 * produce a RuntimeError before any target runs.
 */
#include "reader/HotSpots.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"
#include "platform/hyperview/HyperView.h"
#include "platform/toolkit/Screen.h"
#include "support/ContentDatabase.h"
#include "support/AppSupport.h"
#include "tests/reader/viewer/ReaderFixture.h"

#include <QStringList>

namespace {

// Every target records what it was called with and the view's hot-spot pointer meanwhile.
class HotSpotsTest : public ReaderTest
{
protected:
    // The two recordsets are opened on their "Tag" index, which the lookups by tag use. Setting
    // the pointer to 0 gives the restore checks a known starting value.
    void SetUp() override
    {
        ReaderTest::SetUp();
        m_db.open();
        m_db.rsHotSpot = m_db.openTable("HotSpot", "Tag");
        m_db.rsGruppiBiblio = m_db.openTable("GruppiBiblio", "Tag");
        m_view.setMouseHPointer(0);
    }

    // With false, foreword and group stay unset, as in a window that has neither, and the
    // dispatcher has to go on to its later rules.
    HotSpotTargets recordingTargets(bool withForewordAndGroups)
    {
        // Builds one recorder per kind. The inner function copies the kind pointer because it
        // outlives this call; a jump to J1.RTF is logged as "jump J1.RTF".
        const auto record = [this](const char *kind) {
            return [this, kind](const QString &argument) {
                m_calls << QString("%1 %2").arg(kind, argument);
                m_pointerDuringCall = m_view.MouseHPointer();
            };
        };
        HotSpotTargets targets;
        if (withForewordAndGroups) {
            targets.foreword = [this] {
                m_calls << "foreword";
                m_pointerDuringCall = m_view.MouseHPointer();
            };
            targets.group = record("group");
        }
        targets.jump = record("jump");
        targets.chapter = record("chapter");
        targets.biblio = record("biblio");
        targets.figure = record("figure");
        targets.video = record("video");
        targets.document = record("document");
        return targets;
    }

    ContentConnection m_db;
    HyperView m_view;
    QStringList m_calls;
    // Differs from both pointer values in the table, 0 and 11, so -1 after a call means that no
    // target ran.
    int m_pointerDuringCall = -1;
};

// Tag 700 shows the order: it is both a group and a hot spot, so the full set of targets gets
// "group 700", while the set without groups falls through to the hot spot and gets the biblio
// path. An empty string means that nothing may be called.
TEST_F(HotSpotsTest, EachTagReachesTheTargetOfTheFirstRuleThatApplies)
{
    const struct
    {
        long tag;
        const char *reader;        // the reader's targets
        const char *withoutBoth;   // a window without the foreword's case and groups
        int pointer;               // the view's pointer during the reader's call
    } cases[] = {
        {11118, "foreword", "chapter C2.RTF", 0},   // in both tables, still the foreword
        {0, "", "", -1},
        {-5, "", "", -1},
        {700, "group 700", "biblio S:\\BBL\\B7.RTF", 0},   // group and hot spot: the group
        {799, "jump J2.RTF", "jump J2.RTF", 11},           // the group seek lands on 800
        {801, "", "", -1},                                  // above every group, no hot spot
        {300, "jump J1.RTF", "jump J1.RTF", 11},
        {301, "", "", -1},   // lower-case Tipo
        {302, "", "", -1},   // Null Tipo
        {603, "", "", -1},   // unknown Tipo
        {100, "chapter C1.RTF", "chapter C1.RTF", 11},
        {400, "biblio S:\\BBL\\B1.RTF", "biblio S:\\BBL\\B1.RTF", 11},
        {200, "figure S:\\IMG\\P1.PNG", "figure S:\\IMG\\P1.PNG", 11},
        {202, "figure S:\\IMG\\MISSINGE.PNG", "figure S:\\IMG\\MISSINGE.PNG", 11},
        {203, "figure S:\\IMG\\GONEE.PNG", "figure S:\\IMG\\GONEE.PNG", 11},   // given even so
        {600, "video V1.AVI", "video V1.AVI", 11},
        {601, "video A1.AVI", "video A1.AVI", 11},
        {602, "video F1.AVI", "video F1.AVI", 11},
        {500, "document www.example.org/a b", "document www.example.org/a b", 11},
    };
    for (bool readerTargets : {true, false}) {
        HotSpots dispatch(m_db, recordingTargets(readerTargets));
        for (const auto &c : cases) {
            SCOPED_TRACE(QString("tag %1, %2").arg(c.tag).arg(readerTargets ? "reader" : "without").toStdString());
            m_calls.clear();
            m_pointerDuringCall = -1;
            dispatch.follow(c.tag, m_view);
            const QString expected = QString::fromLatin1(readerTargets ? c.reader : c.withoutBoth);
            // Comparing whole lists also catches a second target being called for the same tag.
            EXPECT_EQ(m_calls, expected.isEmpty() ? QStringList() : QStringList{expected});
            // The pointer column describes the full set only. Tags such as 700 take another rule
            // in the other set, so their pointer is not compared there.
            if (readerTargets) {
                EXPECT_EQ(m_pointerDuringCall, c.pointer);
            }
            EXPECT_EQ(m_view.MouseHPointer(), 0);
        }
    }
}

// The fixture writes P1.PNG, so that name is kept. It writes no MISSING.PNG, so the letter goes in
// before the extension, giving MISSINGI.PNG, and that file need not exist either.
TEST_F(HotSpotsTest, TheLanguageLetterNamesTheFigureVariant)
{
    LanguageLetter = "I";
    EXPECT_EQ(HotSpots::figurePath("MISSING.PNG"), "S:\\IMG\\MISSINGI.PNG");
    EXPECT_EQ(HotSpots::figurePath("P1.PNG"), "S:\\IMG\\P1.PNG");
}

// Tag 300 is a jump in the table above, so the throwing target is reached. The error must pass
// through follow to the caller, with the pointer put back on the way out.
TEST_F(HotSpotsTest, AFailingTargetStillRestoresTheHotSpotPointer)
{
    HotSpotTargets targets;
    targets.jump = [](const QString &) { throw RuntimeError(53, "File not found"); };
    HotSpots dispatch(m_db, targets);
    m_view.setMouseHPointer(0);
    EXPECT_THROW(dispatch.follow(300, m_view), RuntimeError);
    EXPECT_EQ(m_view.MouseHPointer(), 0);
}

TEST_F(HotSpotsTest, AWindowWhoseTablesNeverOpenedGetsAnErrorNotACrash)
{
    // Neither open() nor openTable() is called on this connection, so both recordsets are still
    // unset when follow needs them.
    ContentConnection closed;
    HotSpots dispatch(closed, recordingTargets(true));
    try {
        dispatch.follow(300, m_view);
        FAIL() << "no error";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.Number(), 91);
    }
    // The lookup has to fail before dispatch, so no target may have been recorded.
    EXPECT_TRUE(m_calls.isEmpty());
}

} // namespace
