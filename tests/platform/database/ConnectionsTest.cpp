/*
 * Checks how connections to one database file share its lock: several exclusive ones live together
 * in one process, while other processes stay shut out until the last one closes. The flock command
 * plays the other process, so it must be installed.
 */
#include "Fixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/base/RuntimeError.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exclusive opens go to a private copy: tests run as parallel processes.
QString privateCopy(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("GAD.Mdb");
    QFile::copy(jetFixture("V1997/testIndexCodesV1997.mdb"), path);
    return path;
}

// Another process asking for the lock that a second running program would take.
int otherProcessLocks(const QString &path)
{
    // Gives 0 when the lock was granted. A refusal is non-zero at once, because of --nonblock, and
    // so is a flock that cannot start.
    return QProcess::execute("flock", {"--nonblock", "--shared", path, "true"});
}

TEST(Connections, SeveralExclusiveConnectionsOfOneProcessKeepTheirOwnPositions)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString path = privateCopy(dir);
    Database first(path, true, true);
    // The copy is named GAD.Mdb, so this must be recognised as the same file in another letter
    // case.
    Database second(dir.filePath("gad.mdb"), true, true);
    auto a = first.OpenRecordset("Table2");
    auto b = second.OpenRecordset("Table2");
    a->SetIndex("DataIndex");
    b->SetIndex("dataindex");
    a->MoveLast();
    EXPECT_EQ(a->Fields("name").toString(), "row2");
    EXPECT_EQ(b->Fields("name").toString(), "row5");
    EXPECT_EQ(&first.Snapshot(), &second.Snapshot());  // read once, shared

    EXPECT_NE(otherProcessLocks(path), 0);
    first.Close();
    // Closing one connection must not release the lock that the other still needs.
    EXPECT_NE(otherProcessLocks(path), 0);
    second.Close();
    EXPECT_EQ(otherProcessLocks(path), 0);
}

TEST(Connections, ASecondProcessHoldingTheFileRefusesExclusiveOpen)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    QTemporaryDir dir;
    const QString path = privateCopy(dir);
    QProcess holder;
    holder.start("flock", {"--shared", path, "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    // waitForStarted tells only that the process runs, so the pause gives it time to take the
    // lock.
    QThread::msleep(200);

    int number = 0;
    try {
        Database db(path, true, true);
    } catch (const RuntimeError &e) {
        number = e.Number();
    }
    EXPECT_EQ(number, 3045);
    // A shared connection still opens beside the other reader.
    EXPECT_NO_THROW(Database(path, false, true));
    holder.kill();
    holder.waitForFinished();
}

} // namespace
