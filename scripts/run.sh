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
# Another checkout's build folder, reached through a link: the command ends before it writes anything there.
own_build_folder build || exit 1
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

# A first build takes a minute or more: it says how far it is while it runs. Stopped (Ctrl-C, or a signal to this
# command alone), it ends the build, ends its progress line and says so.
build_log=build/run-build.log
mkdir -p build
# The build runs in the background, as the shell runs a trap only once the command in the foreground is done: a
# signal to this command alone would wait for the build's end. And it runs in a session of its own, which holds
# every process of it: Ninja starts its compilers in process groups of their own and passes on SIGINT, SIGTERM and
# SIGHUP, not SIGQUIT. The trap sends the signal to each of them and kills what is still there a second later.
build_processes() {
  local stat line
  for stat in /proc/[0-9]*/stat; do
    { read -r line < "$stat"; } 2>/dev/null || continue
    # After the name in parentheses: the state, the parent, the process group, the session. A zombie is done.
    [[ ${line##*) } =~ ^([A-Za-z])\ [0-9]+\ [0-9]+\ ([0-9]+)\  ]] && [ "${BASH_REMATCH[2]}" = "$build_pid" ] &&
      [ "${BASH_REMATCH[1]}" != Z ] && echo "${stat//[^0-9]/}"
  done
  return 0
}
build_stopped() {
  local left=() deadline
  trap '' INT TERM HUP QUIT
  if [ -n "${build_pid:-}" ]; then
    # An array, not words: the trap may come in the middle of the progress's `IFS= read`, whose IFS splits nothing.
    mapfile -t left < <(build_processes)
    [ ${#left[@]} -eq 0 ] || kill -"$1" "${left[@]}" 2>/dev/null || true
    deadline=$((${EPOCHREALTIME//[^0-9]/} + 1000000))
    while [ ${#left[@]} -gt 0 ] && [ "${EPOCHREALTIME//[^0-9]/}" -lt $deadline ]; do
      sleep 0.05
      mapfile -t left < <(build_processes)
    done
    [ ${#left[@]} -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null || true
    wait "$build_pid" 2>/dev/null || true
  fi
  [ -t 1 ] && echo
  echo "== build: stopped by SIG$1 after $((SECONDS - phase_start)) s"
  exit $((128 + $(kill -l "$1")))
}
for stop in INT TERM HUP QUIT; do
  trap "build_stopped $stop" "$stop"
done
echo "== build: the program and the data generator (compiler output in $build_log)"
# The process substitution's process leads no group: setsid makes it the session's leader, and $! the session's id.
exec {build_output}< <(exec setsid env NINJA_STATUS='[%f/%t] ' bash scripts/build.sh build --target pelmora pelmora-data 2>&1)
build_pid=$!
show_build_progress "$build_log" <&"$build_output"
exec {build_output}<&-
built=0
wait "$build_pid" || built=$?
trap - INT TERM HUP QUIT
if [ $built -ne 0 ]; then
  echo "== build: FAILED after $((SECONDS - phase_start)) s; the end of its output:"
  tail -n 40 "$build_log"
  exit 1
fi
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
