#!/bin/sh
# Times the engine's cold open, warm open and seeks beside mdb-export of the same table, and
# prints a cold open in a new process against the export. Run it on a Release build.
# Usage: compare.sh BUILD_DIR [FILE [TABLE [INDEX]]]
# The default file is the build's HotSpot table of 100,000 rows (Jet 3; hotspot-jet4.mdb beside it).
set -eu
build=$(realpath "${1:?build folder}")
file=$(realpath "${2:-$build/bench/database/hotspot-jet3.mdb}")
table=${3:-HotSpot}
index=${4:-Tag}
runs=10

bench=$build/bench/database/database_bench
export MIRVA_BENCH_DB="$file" MIRVA_BENCH_TABLE="$table" MIRVA_BENCH_INDEX="$index"

# Microseconds per run of a command, over $runs runs, the file already in the page cache.
per_run_us() {
  "$@" >/dev/null
  start=$(date +%s%N)
  i=0
  while [ $i -lt $runs ]; do "$@" >/dev/null; i=$((i + 1)); done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}
ms() { echo "$(($1 / 1000)).$(printf %03d $(($1 % 1000))) ms"; }

export_us=$(per_run_us mdb-export "$file" "$table")
open_us=$(per_run_us "$bench" --open-once)
echo "mdb-export $table:              $(ms "$export_us") per run"
echo "cold open in a new process:      $(ms "$open_us") per run"
echo "cold open / mdb-export:          $(awk -v a="$open_us" -v b="$export_us" 'BEGIN { printf "%.2f", a / b }')"

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$out" \
  --benchmark_out_format=json >/dev/null
# real_time of each benchmark in its own unit, and the time of one seek.
awk '
  /"name":/      { gsub(/[",]/, "", $2); name = $2 }
  /"real_time":/ { gsub(/,/, "", $2); t = $2 }
  /"time_unit":/ { gsub(/[",]/, "", $2); unit = $2
                   printf "%-14s %10.3f %s\n", name, t, unit }
  /"seek":/      { gsub(/,/, "", $2); printf "%-14s %10.3f us per seek\n", "", $2 * 1e6 }' "$out"
