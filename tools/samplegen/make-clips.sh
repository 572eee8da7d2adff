#!/usr/bin/env bash
# Writes the edition's video clips into OUTDIR from FFmpeg's built-in test sources.
# The clips use the codecs that CD-ROM titles of the period shipped (Cinepak and
# Microsoft Video 1, with PCM sound), so the reader's decoder meets what it will meet
# on real discs. Usage: make-clips.sh OUTDIR [FFMPEG]
set -euo pipefail
out=${1:?usage: make-clips.sh OUTDIR [FFMPEG]}
ffmpeg=${2:-ffmpeg}
mkdir -p "$out"

clip() {  # name, video source, video codec options, tone in Hz, audio codec
  local name=$1 video=$2 vcodec=$3 tone=$4 acodec=$5
  # -bitexact and -fflags +bitexact keep the files identical from one build to the next.
  "$ffmpeg" -nostdin -loglevel error -y \
    -f lavfi -i "$video" \
    -f lavfi -i "sine=frequency=$tone:sample_rate=22050:duration=4" \
    $vcodec -c:a "$acodec" -ac 1 -shortest \
    -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
    "$out/$name.tmp.avi"
  mv "$out/$name.tmp.avi" "$out/$name"
}

# The foreword: a greeting card of colour bars.
clip F0026.AVI "smptebars=size=320x240:rate=12:duration=4" "-c:v cinepak" 440 pcm_s16le
# Endoscopy film: a moving test pattern.
clip V0031.AVI "testsrc=size=320x240:rate=12:duration=4" "-c:v msvideo1" 660 pcm_u8
# Ultrasound sweep.
clip V0032.AVI "testsrc2=size=240x180:rate=10:duration=3" "-c:v cinepak" 550 pcm_u8
# Three-dimensional animation: a zoom into the Mandelbrot set.
clip A0041.AVI "mandelbrot=size=240x180:rate=10,trim=duration=3" "-c:v cinepak" 330 pcm_s16le
