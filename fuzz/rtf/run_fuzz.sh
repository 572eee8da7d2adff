#!/bin/sh
# Builds the reader with clang and sanitizers, then fuzzes it for the given time.
# Leak checks are off: fontconfig keeps its caches to the end on purpose.
# Usage: fuzz/rtf/run_fuzz.sh [SECONDS [LIBFUZZER FLAGS...]]   (default 60; corpus seeds from ../shared/corpus/rtf)
#   e.g. run_fuzz.sh 1800 -jobs=4 -workers=4
set -e
seconds=${1:-60}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz"
# libFuzzer comes with clang, which the ordinary build does not need.
if ! command -v clang++ >/dev/null 2>&1; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y -qq clang >/dev/null
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$build" -j4 --target rtf_fuzz
work="$build/fuzz-work"
mkdir -p "$work/corpus" "$work/findings"
# Seeds: the small files of the shared corpus.
find "$root/../shared/corpus/rtf" -name '*.rtf' -size -64k -exec cp {} "$work/corpus/" \; 2>/dev/null || true
cd "$work"
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen "$build/fuzz/rtf/rtf_fuzz" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 -detect_leaks=0 -artifact_prefix=findings/ "$@" corpus 2>&1 | tail -n 15
echo "findings: $(ls findings | wc -l) (in $work/findings)"
