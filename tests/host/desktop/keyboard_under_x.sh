#!/usr/bin/env bash
# The desktop program as a player with a keyboard meets it on a 1366x768 screen, under a virtual X
# server (run by xvfb-run): the window opens fully on the screen, F11 makes it fill the screen, and
# Return alone claims the daily bonus and starts a run.
#   keyboard_under_x.sh SKYPLINK WORK_DIR
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

"$program" --data-dir "$work/data" --host-log "$work/host.log" 2>"$work/stderr.txt" &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*" >&2; cat "$work/stderr.txt" >&2; exit 1; }

# Repeats a command every half second until it succeeds, for at most $1 seconds.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 2))); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

window=""
find_window() { window=$(xdotool search --name '^Skyplink$' 2>/dev/null | head -1); [ -n "$window" ]; }
within 30 find_window || fail "no window"

# X, Y, WIDTH and HEIGHT of the window.
geometry() {
  xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | cut -d= -f2 | tr '\n' ' '
}
fits() {
  read -r x y width height <<<"$(geometry)"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1366 ] && [ $((y + height)) -le 768 ] && [ "$height" -gt 600 ]
}
within 10 fits || fail "the window is not fully on the screen: $(geometry)"

xdotool key F11
fills() { [ "$(geometry)" = "0 0 1366 768 " ]; }
within 10 fills || fail "F11 did not fill the screen: $(geometry)"

# Return claims the daily bonus once it is open; once it has closed, Return plays.
started() { grep -q '^trackEvent Game Started$' "$work/host.log" 2>/dev/null; }
press_return_until_started() { started || { xdotool key Return; false; }; }
within 60 press_return_until_started || fail "Return never started a run"
echo "window, fullscreen and Return work"
