#!/usr/bin/env bash
# installed-program.sh BUILD_DIR: installs the program into a temporary prefix and drives it,
# as a user would, under Xvfb with openbox:
#  1. the title screen shows; Alt+F4 on it ends the program with status 0;
#  2. the drive dialog cannot be made larger and is centred with its frame; Alt+F4 on it
#     closes it, the CD check asks again, and Cancel ends the program with status 0.
set -euo pipefail
build=$1
for tool in xvfb-run openbox xdotool xprop xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/debian-packages.txt lists it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

if [ -z "${MIRVA_E2E_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cmake --install "$build" --prefix "$work/prefix" >/dev/null
  for f in bin/mirva libexec/mirva/mirva-jetread share/applications/mirva.desktop \
           share/icons/hicolor/48x48/apps/mirva.png share/man/man1/mirva.1; do
    [ -e "$work/prefix/$f" ] || { echo "FAIL: not installed: $f"; exit 1; }
  done
  export MIRVA_E2E_INNER=1 MIRVA_E2E_WORK=$work
  exec timeout 200 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

# Inside the X server. The program runs with nothing of the build tree: its own folder as
# the current one, a private configuration, and only the installed bin/ on the path.
work=$MIRVA_E2E_WORK
prefix=$work/prefix
screen_w=1280 screen_h=1024
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
program=
trap 'kill $program $wm 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*"
  import -window root "$work/../mirva-e2e-failure.png" 2>/dev/null || true
  exit 1
}

# Waits up to $1 seconds for a command to succeed.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_ready || fail "openbox did not start"

# The first mapped window whose name is $1 (exactly).
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
found() { [ -n "$(window_named "$1")" ]; }

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/mirva.desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/mirva.desktop")
start_program() {
  local config=$1
  (cd "$work" && exec env -i HOME="$work" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work/run" \
     DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" QT_QPA_PLATFORM=xcb PATH="$prefix/bin:/usr/bin:/bin" \
     $exec_line) &
  program=$!
}
mkdir -p "$work/run" && chmod 700 "$work/run"

# Alt+F4 on a window, through the window manager's own binding.
close_request() {
  timeout 10 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
}

# Waits for the program to end; its status.
wait_exit() {
  local end=$((SECONDS + 20))
  while kill -0 "$program" 2>/dev/null; do
    [ $SECONDS -lt $end ] || { kill "$program"; fail "$1: the program is still running"; }
    sleep 0.2
  done
  wait "$program"
}

# 1. Title screen, then a close request on it.
mkdir -p "$work/config1/mirva"
start_program "$work/config1"
wait_for 30 found QOR || fail "the title screen did not show"
title=$(window_named QOR)
xprop -id "$title" WM_CLASS | grep -q "\"$wm_class\"\$" || fail "window class is not $wm_class: $(xprop -id "$title" WM_CLASS)"
close_request "$title"
status=0; wait_exit "title screen" || status=$?
[ $status -eq 0 ] || fail "the program ended with status $status after a close request on the title screen"
echo "ok: title screen showed; a close request ended the program with status 0"

# 2. The drive dialog: the settings name a drive that the machine lacks, so the CD check
# offers the dialog; OK on the message opens it.
mkdir -p "$work/config2/mirva"
printf '[OPZIONI]\r\nPATHTESTI=Y:\\DOC\\\r\n' >"$work/config2/mirva/QOR10.INI"
printf '[Drives]\r\n' >"$work/config2/mirva/drives.ini"
start_program "$work/config2"
wait_for 30 found MIRVA || fail "the CD check's message did not show"
box=$(window_named MIRVA)
timeout 10 xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Return
wait_for 20 found "Select CD-ROM drive" || fail "the drive dialog did not show"
dialog=$(window_named "Select CD-ROM drive")

hints=$(xprop -id "$dialog" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the drive dialog's size hints are not fixed: $hints"

size() { xwininfo -id "$dialog" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
before=$(size)
[ "$before" = "$min" ] || fail "the drive dialog is $before, its hints say $min"
xdotool windowsize "$dialog" 900 700
sleep 1
[ "$(size)" = "$before" ] || fail "the drive dialog could be made larger: $(size)"

# Centred as the user sees it: the frame's outer box in the middle of the screen.
centred() {
  local ext x y w h
  ext=$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$ext" ] || return 1
  IFS=, read -r l r t b <<<"$ext"
  read -r x y w h < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                                                   /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  outer_x=$((x - l)) outer_y=$((y - t)) outer_w=$((w + l + r)) outer_h=$((h + t + b))
  local dx=$((2 * outer_x + outer_w - screen_w)) dy=$((2 * outer_y + outer_h - screen_h))
  [ $t -gt 0 ] && [ ${dx#-} -le 2 ] && [ ${dy#-} -le 2 ]
}
wait_for 10 centred || fail "the drive dialog is not centred with its frame: frame at $outer_x,$outer_y size ${outer_w}x${outer_h}"
echo "ok: the drive dialog keeps its size $before and its frame is centred"

# Its close box leaves the folders as they were: the CD check asks again; Cancel ends.
close_request "$dialog"
wait_for 20 found MIRVA || fail "closing the drive dialog did not lead back to the CD check"
box=$(window_named MIRVA)
timeout 10 xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key --clearmodifiers Escape
status=0; wait_exit "CD check" || status=$?
[ $status -eq 0 ] || fail "the program ended with status $status after Cancel"
echo "ok: a close request on the drive dialog led back to the CD check; Cancel ended the program"
