#!/usr/bin/env bash
# Looking at the program's window under the rig, for the generator's end-to-end tests. Source it after
# rig.sh; the functions use $RIG.
#   find_window PID             prints the program's window id once it is there ("" after 10 s or when
#                               the program ends)
#   shows WINDOW x0 y0 x1 y1 r g b
#                               whether the window shows the colour somewhere in the box (window pixels
#                               from the top)
#   wait_for_first_time_use WINDOW PID
#                               polls until the first-time use screen shows (its name field, in the
#                               toolkit's field colour, where the loading and cannot-continue screens have
#                               none); fails when the program ends or after 60 s
#   close_program WINDOW PID    closes the window as a window manager would and waits for the program
#                               (killed after 5 s); its exit code is then in EXIT_CODE

find_window() {
  local pid=$1 window="" _
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    window=$(xdotool search --name '^Pelmora-Test$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  echo "$window"
}

shows() {
  local window=$1 shot=$RIG/probe.png
  shift
  import -window "$window" "$shot" 2>/dev/null || return 1
  convert "$shot" ppm:- | python3 -c '
import sys
x0, y0, x1, y1, r, g, b = map(int, sys.argv[1:8])
parts = sys.stdin.buffer.read().split(maxsplit=4)
width, pixels = int(parts[1]), parts[4]
for y in range(y0, y1 + 1):
    for x in range(x0, x1 + 1):
        i = 3 * (y * width + x)
        if all(abs(pixels[i + c] - v) <= 2 for c, v in enumerate((r, g, b))):
            sys.exit(0)
sys.exit(1)
' "$@"
}

wait_for_first_time_use() {
  local window=$1 pid=$2 _
  for _ in $(seq 1 240); do
    kill -0 "$pid" 2>/dev/null || return 1
    shows "$window" 131 360 389 374 153 153 230 && return 0
    sleep 0.25
  done
  return 1
}

close_program() {
  local window=$1 pid=$2 _
  "$CLOSE_WINDOW_BIN" "$window"
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
  fi
  wait "$pid"
  EXIT_CODE=$?
}
