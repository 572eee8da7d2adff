#!/usr/bin/env bash
# Installs what is missing, builds, and starts the reader on the sample edition.
# The settings and drive map live in the build tree, so your own settings are untouched.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build=${MIRVA_BUILD_DIR:-$top/build}
export XDG_CONFIG_HOME="$build/sample-config"
exec "$build/app/mirva" "$@"
