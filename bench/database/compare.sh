#!/bin/sh
# Times the engine's open and seeks beside mdb-export of the same table.
# Usage: compare.sh BUILD_DIR [FILE TABLE INDEX]
set -eu
build=${1:?build folder}
file=${2:-$(dirname "$0")/../../../shared/fixtures/jet/V2003/compIndexTestV2003.mdb}
file=$(realpath "$file")
table=${3:-Table1}
index=${4:-CD_AGENTE}
start=$(date +%s%N)
for i in 1 2 3 4 5 6 7 8 9 10; do mdb-export "$file" "$table" >/dev/null; done
end=$(date +%s%N)
echo "mdb-export $table: $(( (end - start) / 10000000 )).$(( (end - start) / 100000 % 100 )) ms per run"
MIRVA_BENCH_DB="$file" MIRVA_BENCH_TABLE="$table" MIRVA_BENCH_INDEX="$index" \
  "$build/bench/database/database_bench" --benchmark_min_time=0.2
