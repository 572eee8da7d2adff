// Opening and seeking a content database. The file is MIRVA_BENCH_DB (a
// HotSpot table of 100,000 rows, once the Jet writer can produce it) or, by
// default, the largest indexed real fixture. Usage:
//   MIRVA_BENCH_DB=file.mdb MIRVA_BENCH_TABLE=HotSpot MIRVA_BENCH_INDEX=Tag database_bench

#include "platform/database/Database.h"
#include "platform/database/JetSnapshot.h"
#include "platform/database/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

QString setting(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromLocal8Bit(v);
}

const QString kFile = setting("MIRVA_BENCH_DB", MIRVA_SHARED_DIR_BENCH "/fixtures/jet/V2003/compIndexTestV2003.mdb");
const QString kTable = setting("MIRVA_BENCH_TABLE", "Table1");
const QString kIndex = setting("MIRVA_BENCH_INDEX", "CD_AGENTE");

// Cold: a changed modification time makes the process read the file again,
// helper process included.
void BM_ColdOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("bench.mdb");
    QFile::copy(kFile, copy);
    QFile f(copy);
    f.open(QIODevice::ReadWrite);
    qint64 tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000 + ++tick), QFileDevice::FileModificationTime);
        state.ResumeTiming();
        Database db(copy, true, true);
        benchmark::DoNotOptimize(db.OpenRecordset(kTable));
    }
}
BENCHMARK(BM_ColdOpen)->Unit(benchmark::kMillisecond);

void BM_WarmOpen(benchmark::State &state)
{
    Database first(kFile, false, true);
    for (auto _ : state) {
        Database db(kFile, false, true);
        auto rs = db.OpenRecordset(kTable);
        rs->SetIndex(kIndex);
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_WarmOpen)->Unit(benchmark::kMicrosecond);

void BM_Seek(benchmark::State &state)
{
    Database db(kFile, false, true);
    auto rs = db.OpenRecordset(kTable);
    rs->SetIndex(kIndex);
    std::vector<QVariant> keys;
    rs->MoveFirst();
    for (; !rs->Eof(); rs->MoveNext())
        keys.push_back(rs->Fields(db.Snapshot().table(kTable)->columns[0].name));
    std::mt19937 random(7);
    std::vector<QVariant> wanted;
    for (int i = 0; i < 10'000; ++i)
        wanted.push_back(keys[random() % keys.size()]);
    size_t i = 0;
    for (auto _ : state) {
        rs->Seek("=", wanted[i++ % wanted.size()]);
        benchmark::DoNotOptimize(rs->NoMatch());
    }
}
BENCHMARK(BM_Seek);

} // namespace

BENCHMARK_MAIN();
