/*
 * Feeds damaged copies of real database files to the reader and accepts either error 3343 or a
 * reading that keeps the row count of the original tables. Each source gives 127 copies, 7 cut
 * short and 120 with flipped bits, which are judged eight at a time on their own threads. judge
 * returns its finding as text, empty for a pass, and the test reports the failures together at the
 * end.
 */
#include "Fixtures.h"

#include "platform/database/IndexedFile.h"
#include "platform/database/ReaderProcess.h"
#include "platform/base/RuntimeError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <random>

namespace {

struct Copy {
    QString what;
    QByteArray bytes;
};

// A damaged copy must give error 3343 or a reading in which no table lost
// rows; the reader helper takes any crash or hang upon itself.
QString judge(const QString &path, const Copy &copy, const jet::Snapshot &original)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(copy.bytes) != copy.bytes.size())
        return "cannot write " + path;
    f.close();
    try {
        const IndexedFile read(ReaderProcess::read(path, copy.bytes.size()));
        for (const jet::Table &t : read.snapshot().tables) {
            const jet::Table *before = original.table(t.name);
            // Only row counts are compared, so changed cell values pass. A table under a name
            // unknown to the original is skipped here, and the loop below notices the name that
            // went missing.
            if (before && before->rows.size() != t.rows.size())
                return copy.what + ": table " + t.name + " silently short";
        }
        for (const jet::Table &t : original.tables)
            if (!read.snapshot().table(t.name) && !t.rows.empty())
                return copy.what + ": table " + t.name + " silently missing";
    } catch (const RuntimeError &e) {
        if (e.Number() != 3343)
            return copy.what + ": unexpected error " + QString::number(e.Number());
    }
    return {};
}

class DamagedFiles : public testing::TestWithParam<const char *>
{
};

TEST_P(DamagedFiles, GiveAnErrorOrACompleteReading)
{
    MIRVA_REQUIRE_JET_FIXTURES();
    const QString source = jetFixture(GetParam());
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    const jet::Snapshot original = ReaderProcess::read(source, good.size());

    // The fixed seed repeats the same damage on every run, so "flips #17" in a failure can be
    // reproduced.
    std::mt19937 random(20240607);
    std::vector<Copy> copies;
    for (const double share : {0.02, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99})
        copies.push_back({QStringLiteral("cut at %1").arg(share), good.left(qsizetype(good.size() * share))});
    // Both conditions are needed: a file of 2048-byte pages can also have a length divisible by
    // 4096.
    const qsizetype pageSize = good.size() % 4096 == 0 && good[0x14] != 0 ? 4096 : 2048;
    for (int n = 0; n < 120; ++n) {
        // Half the copies hit the first pages (header, catalog, definitions).
        const qsizetype range = n % 2 ? good.size() : 8 * pageSize;
        QByteArray bytes = good;
        // One to eight flips; two that hit the same bit cancel out.
        const int flips = 1 + int(random() % 8);
        for (int k = 0; k < flips; ++k)
            bytes[qsizetype(random() % quint64(range))] ^= char(1 << (random() % 8));
        copies.push_back({QStringLiteral("flips #%1").arg(n), bytes});
    }

    QTemporaryDir dir;
    constexpr size_t kParallel = 8;
    QStringList failures;
    for (size_t first = 0; first < copies.size(); first += kParallel) {
        std::vector<std::future<QString>> running;
        // The tasks hold references to copies and original, so copies must not grow any more.
        // Naming each file by its index keeps parallel tasks out of each other's files.
        for (size_t i = first; i < std::min(first + kParallel, copies.size()); ++i)
            running.push_back(std::async(std::launch::async, judge, dir.filePath(QString::number(i)),
                                         std::cref(copies[i]), std::cref(original)));
        for (auto &r : running)
            if (const QString failure = r.get(); !failure.isEmpty())
                failures << failure;
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(RealFiles, DamagedFiles,
                         testing::Values("V1997/testIndexCodesV1997.mdb", "V2003/test2V2003.mdb",
                                         "V2000/overflowTestV2000.mdb"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Test names may not hold a slash or a dot: "V2003/test2V2003.mdb"
                             // becomes "test2V2003".
                             return QString(info.param).section(u'/', 1).section(u'.', 0, 0).toStdString();
                         });

} // namespace
