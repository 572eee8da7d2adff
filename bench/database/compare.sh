#!/bin/sh
# Times the engine beside other programs on the same tables and prints a table of ratios:
#   - cold open in a new process against mdb-export of the table (100,000 and 1,000,000 rows);
#   - the peak resident size of the 1,000,000-row open against the file's size;
#   - the bibliography search per row against sqlite3 scanning the same rows with LIKE, and the
#     first search after an open, which prepares the searched column;
# then the engine's own benchmarks. A program that is not installed is skipped. Run it on a
# Release build; it asks nothing and writes only into the build folder.
# Usage: compare.sh BUILD_DIR [FILE [TABLE [INDEX]]]
# The default file is the build's HotSpot table of 100,000 rows (Jet 3; hotspot-jet4.mdb beside it).
# The 1,000,000-row table is written into the build folder on the first run (about a minute).
set -eu
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:?build folder}")
data=$build/bench/database
file=$(realpath "${2:-$data/hotspot-jet3.mdb}")
table=${3:-HotSpot}
index=${4:-Tag}
runs=10

bench=$data/database_bench
export MIRVA_BENCH_DB="$file" MIRVA_BENCH_TABLE="$table" MIRVA_BENCH_INDEX="$index"
have() { command -v "$1" >/dev/null 2>&1; }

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
mb() { awk -v b="$1" 'BEGIN { printf "%.1f MB", b / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

rows_table=$(mktemp)
ratios=$(mktemp)
out=$(mktemp)
sqlite_db=$(mktemp)
trap 'rm -f "$rows_table" "$ratios" "$out" "$sqlite_db"' EXIT
# row WHAT OURS OTHER RATIO [NAMED]: a row of the table; NAMED ("what / against") also names
# the ratio on a line of its own, as bench/compare_all.sh gathers them.
row() {
  printf '%-44s %14s %22s %7s\n' "$1" "$2" "$3" "$4" >>"$rows_table"
  if [ $# -ge 5 ]; then printf '%s: %s\n' "$5" "$4" >>"$ratios"; fi
}

# Cold open of the given table beside mdb-export of it.
open_us=$(per_run_us "$bench" --open-once)
echo "cold open in a new process, $table:   $(ms "$open_us") per run"
if have mdb-export; then
  export_us=$(per_run_us mdb-export "$file" "$table")
  echo "mdb-export $table:                    $(ms "$export_us") per run"
  row "cold open, $(basename "$file")" "$(ms "$open_us")" "$(ms "$export_us") mdb-export" "$(ratio "$open_us" "$export_us")" \
    "cold open, $(basename "$file") / mdb-export"
fi

# The same for a table of 1,000,000 rows, and the peak resident size of its open.
big=$data/hotspot-1000000-jet3.mdb
if [ ! -f "$big" ]; then
  cmake -DROWS=1000000 -DOUTPUT="$data/hotspot-1000000.txt" -P "$here/make-hotspot.cmake"
  "$build/tools/jetwriter/jetwrite" --format jet3 "$data/hotspot-1000000.txt" "$big"
  rm -f "$data/hotspot-1000000.txt"
fi
runs=3
big_open_us=$(MIRVA_BENCH_DB="$big" MIRVA_BENCH_TABLE=HotSpot MIRVA_BENCH_INDEX=Tag per_run_us "$bench" --open-once)
echo "cold open in a new process, 1,000,000 rows: $(ms "$big_open_us") per run"
if have mdb-export; then
  big_export_us=$(per_run_us mdb-export "$big" HotSpot)
  echo "mdb-export, 1,000,000 rows:                 $(ms "$big_export_us") per run"
  row "cold open, 1,000,000 rows" "$(ms "$big_open_us")" "$(ms "$big_export_us") mdb-export" \
    "$(ratio "$big_open_us" "$big_export_us")" "cold open, 1,000,000 rows / mdb-export"
fi
set -- $(MIRVA_BENCH_DB="$big" MIRVA_BENCH_TABLE=HotSpot MIRVA_BENCH_INDEX=Tag "$bench" --open-peak)
peak_kb=$1 file_bytes=$2
echo "peak resident size of that open:            $(mb $((peak_kb * 1024))), file $(mb "$file_bytes")"
row "peak of the 1,000,000-row open / file" "$(mb $((peak_kb * 1024)))" "$(mb "$file_bytes") file" \
  "$(ratio "$((peak_kb * 1024))" "$file_bytes")" "peak of the 1,000,000-row open / file size"

# The engine's benchmarks; the search's time per row goes beside sqlite3's.
"$bench" --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$out" \
  --benchmark_out_format=json >/dev/null
# real_time of each benchmark in its own unit, the time of one seek and of one row searched.
awk '
  /"name":/      { gsub(/[",]/, "", $2); name = $2 }
  /"real_time":/ { gsub(/,/, "", $2); t = $2 }
  /"time_unit":/ { gsub(/[",]/, "", $2); unit = $2
                   printf "%-24s %10.3f %s\n", name, t, unit }
  /"seek":/      { gsub(/,/, "", $2); printf "%-24s %10.3f us per seek\n", "", $2 * 1e6 }
  /"row":/       { gsub(/,/, "", $2); printf "%-24s %10.3f us per row\n", "", $2 * 1e6 }' "$out"
search_us_per_row=$(awk '/"name":/ { gsub(/[",]/, "", $2); name = $2 }
  /"row":/ && name == "BM_Search/common" { gsub(/,/, "", $2); printf "%.4f", $2 * 1e6 }' "$out")

# The first search happens once a process: the median of five processes.
set -- $(for i in 1 2 3 4 5; do "$bench" --first-search; done | sort -n | sed -n 3p)
echo "first search after the open (prepares the column, median of 5 processes): $1 ms, the next: $2 ms"
row "first search after an open" "$1 ms" "30 ms target" "$(ratio "$1" 30)" "first search after an open / 30 ms"

if have sqlite3; then
  # The bibliography's rows in a table of sqlite3's own, read from the build's description.
  awk -F' [|] ' '/^B[0-9]+ [|] / { print $1 "\t" $2 }' "$data/bibliografia-100000.txt" >"$out"
  sqlite3 "$sqlite_db" "CREATE TABLE Bibliografia (Nome TEXT, Descrizione TEXT);" \
    ".mode tabs" ".import $out Bibliografia"
  count=$(sqlite3 "$sqlite_db" "SELECT count(*) FROM Bibliografia;")
  # The best of five scans; ".timer" gives seconds to the millisecond.
  sqlite_s=$(for i in 1 2 3 4 5; do echo ".timer on"; echo \
    "SELECT count(*) FROM Bibliografia WHERE Descrizione LIKE '%prostate%';"; done |
    sqlite3 "$sqlite_db" | awk '/Run Time/ { if (best == "" || $4 < best) best = $4 } END { print best }')
  sqlite_us_per_row=$(awk -v s="$sqlite_s" -v n="$count" 'BEGIN { printf "%.4f", s * 1e6 / n }')
  echo "sqlite3 LIKE '%prostate%' over $count rows: $sqlite_s s, $sqlite_us_per_row us per row"
  row "search *prostate*, us a row" "$search_us_per_row" "$sqlite_us_per_row sqlite3" \
    "$(ratio "$search_us_per_row" "$sqlite_us_per_row")" "search *prostate*, a row / sqlite3"
else
  row "search *prostate*, us a row" "$search_us_per_row" "-" "-"
fi

echo
printf '%-44s %14s %22s %7s\n' "database" "ours" "other" "ratio"
cat "$rows_table"
echo
cat "$ratios"
