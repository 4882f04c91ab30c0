#!/usr/bin/env bash
# Sets up, builds the program and the data generator (nothing of the tests), prepares the data folder when it
# is missing, incomplete, changed or from an older generator, and starts the program (under a virtual display
# when there is no display, with a silent virtual microphone when there is no capture device). Each phase says
# how long it took, and the build how far it is; the compiler's lines go to a log in build/, shown only when the
# build fails.
set -euo pipefail
# The real path, as in scripts/build.sh: the paths the command names are those the build uses.
cd -P "$(dirname "$0")/.."
source tools/run_support.sh
# Without a folder for its data the program would end at once: the command ends before it builds, saying why,
# with the program's exit code.
data_folder=$(program_data_folder) || exit 7
# Said before the minutes of the first build, not after them.
if [ -z "${DISPLAY:-}" ]; then
  echo "No display here: the program will run under a virtual display, with nothing to see (Ctrl-C ends it)."
fi

phase_start=$SECONDS
phase_done() {
  echo "== $1: $((SECONDS - phase_start)) s${2:+ ($2)}"
  phase_start=$SECONDS
}

bash scripts/setup.sh
phase_done "set-up" "the Debian packages"

# A first build takes a minute or more: it says how far it is while it runs. Stopped (Ctrl-C), it ends its
# progress line and says so.
build_log=build/run-build.log
mkdir -p build
build_stopped() {
  [ -t 1 ] && echo
  echo "== build: stopped by SIG$1 after $((SECONDS - phase_start)) s"
  exit $((128 + $(kill -l "$1")))
}
for stop in INT TERM HUP QUIT; do
  trap "build_stopped $stop" "$stop"
done
echo "== build: the program and the data generator (compiler output in $build_log)"
if ! NINJA_STATUS='[%f/%t] ' bash scripts/build.sh build --target pelmora pelmora-data 2>&1 |
  show_build_progress "$build_log"; then
  echo "== build: FAILED after $((SECONDS - phase_start)) s; the end of its output:"
  tail -n 40 "$build_log"
  exit 1
fi
trap - INT TERM HUP QUIT
phase_done "build"

prepare_data_folder build/tools/pelmora-data "$data_folder"
phase_done "data folder" "$data_folder"

sound_settings=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-sound.XXXXXX")
trap 'rm -rf "$sound_settings"' EXIT
offer_silent_microphone "$sound_settings"

if [ -n "${DISPLAY:-}" ]; then
  echo "== start: build/pelmora, $SECONDS s after the command began"
  build/pelmora "$@"
else
  # Nothing shows and the terminal sits until the program ends: the line says so again.
  echo "== start: build/pelmora under a virtual display (no display here: nothing to see; Ctrl-C ends it), $SECONDS s after the command began"
  xvfb-run -a -s "-screen 0 1280x1024x24" build/pelmora "$@"
fi
