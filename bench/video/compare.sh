#!/bin/sh
# The decoder's conversion of a 640 x 480 frame for display against the same conversion by
# the ffmpeg tool: ffmpeg's cost is the processor time of decoding the clip to BGRA minus that
# of decoding it to its own pixel format, per frame, the least of $runs runs each, one thread.
# Run it on a Release build.
# Usage: compare.sh BUILD_DIR [CLIP]
set -eu
build=$(realpath "${1:?build folder}")
clip=$(realpath "${2:-$build/bench/video/pattern-640x480.avi}")
runs=5

# Least processor seconds (user + system) that ffmpeg reports over $runs runs.
ffmpeg_cpu() {
  i=0
  while [ $i -lt $runs ]; do
    ffmpeg -nostdin -benchmark -threads 1 -filter_threads 1 -i "$clip" -an "$@" -f rawvideo -y /dev/null 2>&1 |
      awk -F'[ =s]+' '/^bench: utime/ { print $3 + $5 }'
    i=$((i + 1))
  done | sort -g | head -n 1
}

frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$clip")
native=$(ffmpeg_cpu)
bgra=$(ffmpeg_cpu -pix_fmt bgra)
ffmpeg_ms=$(awk -v a="$bgra" -v b="$native" -v n="$frames" 'BEGIN { printf "%.3f", (a - b) * 1000 / n }')

out=$(mktemp)
trap 'rm -f "$out"' EXIT
MIRVA_BENCH_CLIP="$clip" "$build/bench/video/video_bench" --benchmark_min_time=1 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json >/dev/null
ours_ms=$(awk '/"name": "BM_ConvertFrame.*_median"/ { on = 1 } on && /"real_time":/ { gsub(/,/, "", $2); print $2; exit }' "$out")
new_images=$(awk '/"name": "BM_ConvertFrame.*_median"/ { on = 1 } on && /"new_images":/ { gsub(/,/, "", $2); print $2; exit }' "$out")

echo "frame conversion by ffmpeg:      $ffmpeg_ms ms ($frames frames)"
echo "frame conversion here:           $(awk -v t="$ours_ms" 'BEGIN { printf "%.3f", t }') ms (new images: $(awk -v n="$new_images" 'BEGIN { printf "%d", n }'))"
echo "here / ffmpeg:                   $(awk -v a="$ours_ms" -v b="$ffmpeg_ms" 'BEGIN { printf "%.2f", a / b }')"
