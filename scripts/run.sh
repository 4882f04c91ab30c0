#!/usr/bin/env bash
# Sets up, builds the program and the data generator (nothing of the tests), prepares the data folder when it
# is missing, incomplete, changed or from an older generator, and starts the program (under a virtual display
# when there is no display, with a silent virtual microphone when there is no capture device). Each phase says
# how long it took, and the build how far it is; the compiler's lines go to a log in build/, shown only when the
# build fails. One start at a time in a checkout: a second waits for the first's build and data folder. A signal to
# the command while the program runs goes on to the program, whose exit code the command ends with.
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

# One start at a time in a checkout (a launcher clicked twice): two would build the same build folder and make the
# same data folder side by side, and fail. A second start waits for the first's set-up, build and data folder, then
# finds them done. The holder writes its process id into the lock file once it has the lock and empties it before
# it lets go. No process started while it is held gets the lock's descriptor ({start_lock}>&-): a compiler left
# running would hold the lock on.
mkdir -p build
exec {start_lock}<>build/start.lock
tries=0
until flock -n "$start_lock"; do
  holder=$(<build/start.lock)
  # An empty file: taken or let go this moment.
  if [ -n "$holder" ] || [ $tries -ge 20 ]; then
    echo "== waiting for the start command already at work in this checkout (process ${holder:-unknown})"
    flock "$start_lock"
    break
  fi
  tries=$((tries + 1))
  sleep 0.05
done
echo $$ >build/start.lock

phase_start=$SECONDS
phase_done() {
  echo "== $1: $((SECONDS - phase_start)) s${2:+ ($2)}"
  phase_start=$SECONDS
}

bash scripts/setup.sh {start_lock}>&-
phase_done "set-up" "the Debian packages"

# A first build takes a minute or more: it says how far it is while it runs. Stopped (Ctrl-C, or a signal to this
# command alone), it ends the build, ends its progress line and says so.
build_log=build/run-build.log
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
exec {build_output}< <(exec setsid env NINJA_STATUS='[%f/%t] ' bash scripts/build.sh build --target pelmora pelmora-data 2>&1 {start_lock}>&-)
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

prepare_data_folder build/tools/pelmora-data "$data_folder" {start_lock}>&-
phase_done "data folder" "$data_folder"
# Let go before the program starts: a second start waits for this one's build and data folder, not for its program.
: >build/start.lock
exec {start_lock}>&-

sound_settings=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-sound.XXXXXX")
trap 'rm -rf "$sound_settings"' EXIT
offer_silent_microphone "$sound_settings"

# The program runs in the background of this command, which passes a signal on to it and waits for its end: in the
# foreground, a signal to this command alone (a supervisor, the end of a session) would end the command only, and the
# next start would find the program still there. A background process starts with SIGINT and SIGQUIT ignored, which
# exec keeps: env gives them back their default, for Ctrl-C. Without job control its input would be /dev/null.
program=""
signalled=""
pending=""
pass_on() {
  signalled=$1
  if [ -n "$program" ]; then
    kill -"$1" "$program" 2>/dev/null || true
  else
    pending=$1
  fi
}
for stop in INT TERM HUP QUIT; do
  trap "pass_on $stop" "$stop"
done
if [ -n "${DISPLAY:-}" ]; then
  echo "== start: build/pelmora, $SECONDS s after the command began"
  env --default-signal=INT,QUIT build/pelmora "$@" <&0 &
  running=$!
  program=$running
  [ -z "$pending" ] || pass_on "$pending"
else
  # Nothing shows and the terminal sits until the program ends: the line says so again.
  echo "== start: build/pelmora under a virtual display (no display here: nothing to see; Ctrl-C ends it), $SECONDS s after the command began"
  # The signal goes to the program, not to xvfb-run: xvfb-run ends its display when it ends by itself, with the
  # program's exit code, but leaves it running when a signal ends it. A shell writes its process id, then becomes
  # the program. A signal that comes before is passed on then, or dropped when xvfb-run ends first.
  program_id_file=$sound_settings/program.pid
  xvfb-run -a -s "-screen 0 1280x1024x24" env --default-signal=INT,QUIT \
    bash -c 'echo $$ >"$0"; exec "$@"' "$program_id_file" build/pelmora "$@" <&0 &
  running=$!
  until [ -n "$program" ] || ! kill -0 "$running" 2>/dev/null; do
    if [ -s "$program_id_file" ]; then
      read -r program <"$program_id_file" || true
    else
      sleep 0.05
    fi
  done
  [ -z "$pending" ] || pass_on "$pending"
fi
# A trap ends the wait, not the program: it is waited for until it is gone, and its exit code is the command's.
while :; do
  unset ended
  status=0
  wait -n -p ended "$running" || status=$?
  [ -z "${ended:-}" ] && [ $status -gt 128 ] || break
done
# Ctrl-C and Ctrl-\ reach the virtual display too, which then ends before xvfb-run ends it: xvfb-run then fails with 1
# at its own end, after the program ended by that signal.
[ -n "${DISPLAY:-}" ] || [ -z "$signalled" ] || [ $status -ne 1 ] || status=$((128 + $(kill -l "$signalled")))
exit $status
