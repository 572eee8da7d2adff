#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# A warning fails the test command.
MIRVA_WARNINGS_AS_ERRORS=ON "$top/scripts/build.sh"
build=${MIRVA_BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
# A build that registered no tests is a failure too, not an empty pass.
status=0
ctest --output-on-failure --no-tests=error --parallel "$(nproc)" --timeout 600 || status=$?
# Tests that read the shared folder beside the repository skip without it: say how many, and why.
grep -h "shared folder missing:" Testing/Temporary/LastTest.log 2>/dev/null | sort | uniq -c |
  sed 's/^ *\([0-9]*\) /Skipped \1 tests: /' || true
exit $status
