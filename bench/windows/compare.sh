#!/bin/sh
# Every window from the call that opens it to its first paint, against the 100 ms that a
# window may take. Run it on a Release build.
# Usage: compare.sh BUILD_DIR
set -eu
build=$(realpath "${1:?build folder}")
out=$("$build/bench/windows/window_bench" "${RUNS:-7}" 2>/dev/null)
echo "$out"
echo "$out" | awk '
  / not shown/ { missing = 1 }
  /median/ { for (i = 1; i <= NF; ++i) if ($i == "median") m = $(i + 1); if (m > worst) { worst = m; name = $0 } }
  END {
    if (missing) exit 1
    sub(/ +median.*/, "", name)
    printf "slowest window: %s\n", name
    printf "slowest window open / 100 ms: %.2f\n", worst / 100
  }'
