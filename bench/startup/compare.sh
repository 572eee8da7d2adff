#!/bin/sh
# Start-up of the program against a trivial Qt widgets program: each is started $runs times,
# the two in turns, and ended by the probe as soon as its first window is painted (offscreen,
# a private configuration folder). Prints the median time of each, their ratio, and what the
# program holds at its first window. Run it on a Release build.
# Usage: compare.sh BUILD_DIR
set -eu
build=$(realpath "${1:?build folder}")
runs=${RUNS:-15}
probe=$build/bench/startup/first_paint_probe.so
[ -e "$probe" ] || { echo "no probe at $probe" >&2; exit 1; }
config=$(mktemp -d)
times=$(mktemp)
trap 'rm -rf "$config" "$times"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config"

# Microseconds from start to end of a command.
run_us() {
  start=$(date +%s%N)
  timeout 20 env LD_PRELOAD="$probe" "$@" 2>/dev/null || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Each started once first, where a program that shows no window within 20 s fails the
# comparison; then the two in turns, so that both meet the same load on the machine.
timeout 20 env LD_PRELOAD="$probe" "$build/bench/startup/trivial_window" 2>/dev/null || exit 1
timeout 20 env LD_PRELOAD="$probe" "$build/app/mirva" 2>/dev/null || exit 1
i=0
while [ $i -lt $runs ]; do
  echo "trivial $(run_us "$build/bench/startup/trivial_window")" >>"$times"
  echo "program $(run_us "$build/app/mirva")" >>"$times"
  i=$((i + 1))
done
trivial_us=$(awk '$1 == "trivial" { print $2 }' "$times" | median)
program_us=$(awk '$1 == "program" { print $2 }' "$times" | median)
held=$(timeout 20 env LD_PRELOAD="$probe" "$build/app/mirva" 2>&1 >/dev/null | grep first-window || true)
trivial_held=$(timeout 20 env LD_PRELOAD="$probe" "$build/bench/startup/trivial_window" 2>&1 >/dev/null | grep first-window || true)
echo "trivial Qt window:               $((trivial_us / 1000)).$(printf %03d $((trivial_us % 1000))) ms  ${trivial_held#first-window }"
echo "program to its first window:     $((program_us / 1000)).$(printf %03d $((program_us % 1000))) ms  ${held#first-window }"
echo "program / trivial:               $(awk -v a="$program_us" -v b="$trivial_us" 'BEGIN { printf "%.2f", a / b }')"
