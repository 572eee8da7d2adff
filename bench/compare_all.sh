#!/bin/sh
# Runs every comparison of the reader against other programs and its own targets, and prints
# one table. Each piece prints its ratios as lines "WHAT / AGAINST: VALUE"; those lines are
# gathered here. A piece that is missing, fails, or whose other program is not installed
# gives "n/a". Run it on a Release build:  bench/compare_all.sh BUILD_DIR
set -u
here=$(dirname "$(realpath "$0")")
build=$(realpath "${1:?build folder}")
table=$(mktemp)
log=$(mktemp)
trap 'rm -f "$table" "$log"' EXIT

have() { command -v "$1" >/dev/null 2>&1; }

# piece NAME NEEDS SCRIPT ARGS...: runs the script when it is there and the programs NEEDS
# (comma-separated, may be empty) are installed, and adds its ratio lines to the table.
piece() {
  name=$1 needs=$2 file=$3
  shift 2
  if [ ! -e "$file" ]; then
    printf '%s\t%s\tn/a (%s missing)\n' "$name" "-" "${file#$here/}" >>"$table"
    return
  fi
  for program in $(echo "$needs" | tr ',' ' '); do
    if ! have "$program"; then
      printf '%s\t%s\tn/a (%s not installed)\n' "$name" "-" "$program" >>"$table"
      return
    fi
  done
  case $file in *.py) set -- python3 "$@" ;; esac
  echo "== $name: $*" >>"$log"
  if ! "$@" >"$log.piece" 2>&1; then
    cat "$log.piece" >>"$log"
    printf '%s\t%s\tn/a (failed, see above)\n' "$name" "-" >>"$table"
    return
  fi
  cat "$log.piece" >>"$log"
  ratios=$(sed -n 's/^[[:space:]]*\([^:]* \/ [^:]*\):[[:space:]]*\([0-9.][0-9.]*\).*$/\1\t\2/p' "$log.piece")
  if [ -z "$ratios" ]; then
    printf '%s\t%s\tn/a (no ratio printed)\n' "$name" "-" >>"$table"
  else
    echo "$ratios" | while IFS="$(printf '\t')" read -r what value; do
      printf '%s\t%s\t%s\n' "$name" "$what" "$value" >>"$table"
    done
  fi
  rm -f "$log.piece"
}

piece "rtf documents" "python3" "$here/rtf/compare_programs.py" "$build/tools/rtftext/rtftext"
piece "database" "mdb-export" "$here/database/compare.sh" "$build"
piece "start-up" "" "$here/startup/compare.sh" "$build"
piece "video frames" "ffmpeg,ffprobe" "$here/video/compare.sh" "$build"
piece "windows" "" "$here/windows/compare.sh" "$build"

cat "$log"
echo
echo "== comparisons ($(date -u +%Y-%m-%d), $(uname -m), build $(basename "$build"))"
awk -F'\t' '{ printf "%-16s %-42s %s\n", $1, $2, $3 }' "$table"
