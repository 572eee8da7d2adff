#!/usr/bin/env bash
# Builds the tree with the address and undefined-behaviour sanitizers into build-asan/ (or
# $MIRVA_ASAN_BUILD_DIR) and runs every test on that build, headless. A memory error, undefined
# behaviour or a leak in any of the project's programs that run, the build's own tools
# included, fails it; tools/sanitizers/lsan.supp names only the libraries' own leaks.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVA_ASAN_BUILD_DIR:-$top/build-asan}
logs=$build/sanitizer-logs
"$top/scripts/setup.sh"
rm -rf "$logs" && mkdir -p "$logs"

# Every process writes its reports to a file of its own, so that none is lost in a helper
# process whose exit status its parent does not look at.
# intercept_tls_get_addr=0: this compiler's runtime misreads some dynamic TLS blocks of newer
# glibc as an old header and its leak tracer then crashes at exit, reporting nothing.
export ASAN_OPTIONS="detect_leaks=1:intercept_tls_get_addr=0:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$top/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
export QT_QPA_PLATFORM=offscreen

status=0
# The sanitizers are an option of the build folder's cache, which build.sh then keeps.
cmake -S "$top" -B "$build" -G Ninja -DMIRVA_SANITIZE=ON >/dev/null || status=$?
[ "$status" -ne 0 ] || MIRVA_BUILD_DIR=$build "$top/scripts/build.sh" || status=$?
if [ "$status" -eq 0 ]; then
  (cd "$build" && ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 1200) || status=$?
fi

# A report that names an error fails the run, wherever it came from; a bare warning does not.
mapfile -t failing < <(grep -lE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$logs"/* 2>/dev/null || true)
for f in "$logs"/*; do
  [ -e "$f" ] || continue
  echo "=== sanitizer report $(basename "$f")"
  cat "$f"
done
if [ ${#failing[@]} -gt 0 ]; then
  echo "${#failing[@]} sanitizer report(s) of errors or leaks" >&2
  status=1
fi
exit "$status"
