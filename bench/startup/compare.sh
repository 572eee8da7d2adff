#!/bin/sh
# Start-up of the program against a trivial Qt widgets program: each is started $runs times
# and ended by the probe as soon as its first window is painted (offscreen, a private
# configuration folder). Prints the median time of each, their ratio, and what the program
# holds at its first window. Run it on a Release build.
# Usage: compare.sh BUILD_DIR
set -eu
build=$(realpath "${1:?build folder}")
runs=${RUNS:-15}
probe=$build/bench/startup/first_paint_probe.so
[ -e "$probe" ] || { echo "no probe at $probe" >&2; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config"

# Median microseconds from start to end of a command, over $runs runs; a program that
# shows no window within 20 s fails the comparison.
median_us() {
  timeout 20 env LD_PRELOAD="$probe" "$@" 2>/dev/null || exit 1
  i=0
  while [ $i -lt $runs ]; do
    start=$(date +%s%N)
    timeout 20 env LD_PRELOAD="$probe" "$@" 2>/dev/null
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
    i=$((i + 1))
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

trivial_us=$(median_us "$build/bench/startup/trivial_window")
program_us=$(median_us "$build/app/mirva")
held=$(timeout 20 env LD_PRELOAD="$probe" "$build/app/mirva" 2>&1 >/dev/null | grep first-window || true)
trivial_held=$(timeout 20 env LD_PRELOAD="$probe" "$build/bench/startup/trivial_window" 2>&1 >/dev/null | grep first-window || true)
echo "trivial Qt window:               $((trivial_us / 1000)).$(printf %03d $((trivial_us % 1000))) ms  ${trivial_held#first-window }"
echo "program to its first window:     $((program_us / 1000)).$(printf %03d $((program_us % 1000))) ms  ${held#first-window }"
echo "program / trivial:               $(awk -v a="$program_us" -v b="$trivial_us" 'BEGIN { printf "%.2f", a / b }')"
