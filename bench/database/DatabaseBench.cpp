// Opening a content database, seeking hot-spot tags in it and searching the bibliography. The
// default files are the build's HotSpot table of 100,000 rows (hotspot-jet3.mdb) and its
// Bibliografia table of 100,000 entries (bibliografia-jet3.mdb); others can be given:
//   MIRVA_BENCH_DB=file.mdb MIRVA_BENCH_TABLE=HotSpot MIRVA_BENCH_INDEX=Tag database_bench
//   MIRVA_BENCH_BIBLIO=file.mdb database_bench

#include "platform/database/Database.h"
#include "platform/database/JetSnapshot.h"
#include "platform/database/Query.h"
#include "platform/database/Recordset.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>

#include <sys/resource.h>

namespace {

QString setting(const char *name, const char *fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromLocal8Bit(v);
}

const QString kFile = setting("MIRVA_BENCH_DB", MIRVA_BENCH_DIR "/hotspot-jet3.mdb");
const QString kTable = setting("MIRVA_BENCH_TABLE", "HotSpot");
const QString kIndex = setting("MIRVA_BENCH_INDEX", "Tag");
const QString kBiblio = setting("MIRVA_BENCH_BIBLIO", MIRVA_BENCH_DIR "/bibliografia-jet3.mdb");
constexpr int kSeeks = 10'000;

// Cold: the first connection to the file in the process, helper process and index sort
// included. A new modification time makes the process read the file again; each round also
// frees the previous round's snapshot.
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
        auto rs = db.OpenRecordset(kTable);
        rs->SetIndex(kIndex);
        benchmark::DoNotOptimize(rs);
    }
}
BENCHMARK(BM_ColdOpen)->Unit(benchmark::kMillisecond);

// Warm: a further connection while another one holds the file, as a window opened from the
// reader makes it.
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

// kSeeks random keys of the table, each sought by "=" and given as a number; the time shown
// is per seek.
void BM_Seek(benchmark::State &state)
{
    Database db(kFile, false, true);
    auto rs = db.OpenRecordset(kTable);
    rs->SetIndex(kIndex);
    const jet::Table &table = *db.Snapshot().table(kTable);
    const QString keyField = table.columns[table.index(kIndex)->columns[0].column].name;
    std::vector<QVariant> keys;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        keys.push_back(rs->Fields(keyField));
    std::mt19937 random(7);
    std::vector<QVariant> wanted;
    for (int i = 0; i < kSeeks; ++i)
        wanted.push_back(keys[random() % keys.size()]);
    for (auto _ : state) {
        for (const QVariant &key : wanted) {
            rs->Seek("=", key);
            benchmark::DoNotOptimize(rs->NoMatch());
        }
    }
    // Seconds per seek ("1.2u" is 1.2 microseconds).
    state.counters["seek"] =
        benchmark::Counter(kSeeks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Seek)->Unit(benchmark::kMillisecond);

// One search of the bibliography window over the whole table, the file already read and
// the column prepared by the first search of the process (see "--first-search"). The time
// shown beside "row" is per row of the table.
void BM_Search(benchmark::State &state, QStringList patterns)
{
    Database db(kBiblio, false, true);
    const int rows = db.OpenRecordset("Bibliografia")->RecordCount();
    const Query query = Query::LikeAny("Bibliografia", "Descrizione", patterns);
    int found = query.Run(db)->RecordCount();
    for (auto _ : state)
        found = query.Run(db)->RecordCount();
    state.counters["found"] = found;
    state.counters["row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Search, common, QStringList{"*prostate*"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, rare, QStringList{"*registry*"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, absent, QStringList{"*xyzzy*"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_terms, QStringList{"*twins*", "*Stroma*"})->Unit(benchmark::kMillisecond);

// The largest resident size this process has had, in kilobytes.
long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// "--open-once": one cold open in a fresh process, and out. Timed from outside beside a run
// of mdb-export, it compares like with like: program start, reading and indexing, and no
// snapshot of an earlier round to free (which BM_ColdOpen's rounds also pay).
int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--open-once") == 0) {
        Database db(kFile, true, true);
        auto rs = db.OpenRecordset(kTable);
        rs->SetIndex(kIndex);
        return rs->RecordCount() > 0 ? 0 : 1;
    }
    // "--open-peak": the same open, then the peak resident size of this process in
    // kilobytes (the helper process is not counted) and the file's size in bytes.
    if (argc == 2 && std::strcmp(argv[1], "--open-peak") == 0) {
        Database db(kFile, true, true);
        auto rs = db.OpenRecordset(kTable);
        rs->SetIndex(kIndex);
        std::printf("%ld %lld\n", peakResidentKb(), QFileInfo(kFile).size());
        return rs->RecordCount() > 0 ? 0 : 1;
    }
    // "--first-search": the bibliography opened, then the milliseconds of its first search,
    // which prepares the searched column, and of the second.
    if (argc == 2 && std::strcmp(argv[1], "--first-search") == 0) {
        Database db(kBiblio, true, true);
        const Query query = Query::LikeAny("Bibliografia", "Descrizione", {"*prostate*"});
        double ms[2];
        for (double &m : ms) {
            QElapsedTimer clock;
            clock.start();
            benchmark::DoNotOptimize(query.Run(db));
            m = double(clock.nsecsElapsed()) / 1e6;
        }
        std::printf("%.1f %.1f\n", ms[0], ms[1]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
