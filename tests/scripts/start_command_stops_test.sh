#!/usr/bin/env bash
# The start command (scripts/run.sh) stopped during its build or its data-folder step, on a terminal, in a small
# tree of its own with stand-ins for the set-up, the build and the generator: the progress line ends, a line of
# its own says what was stopped (never the shell's "line 41: … Killed"), and the command ends by that signal.
# Stopped during the build, by Ctrl-C or by SIGTERM to the command alone, it ends within seconds and leaves no
# process of the build behind. Without a display it says so in its first line, not only when the program starts.
set -u
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-start-stops.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

tree=$WORK/tree
mkdir -p "$tree/scripts" "$tree/tools" "$WORK/home"
cp "$PELMORA_SOURCE/scripts/run.sh" "$tree/scripts/"
cp "$PELMORA_SOURCE/tools/run_support.sh" "$tree/tools/"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/setup.sh"
# The build shows two of three steps. Stopped there, it starts a step in a process group of its own, as Ninja
# starts its compilers, notes its own pid and the step's, and stops the command: with Ctrl-C as a terminal sends
# it, to the terminal's foreground process group, or with SIGTERM to the command alone, as a supervisor or the
# end of a session sends it. Then it sleeps on. Otherwise it makes the generator's stand-in, whose bar, as on a
# terminal, is a line without its end.
cat > "$tree/scripts/build.sh" <<'BUILD'
#!/usr/bin/env bash
printf '[1/3] Building a\n[2/3] Building b\n'
if [[ $STOP_IN == build-* ]]; then
  # The step gives its pid once it has its own group and Ctrl-C's default action, whatever it was started with.
  read -r step < <(python3 -c 'import os, signal
os.setpgid(0, 0)
signal.signal(signal.SIGINT, signal.SIG_DFL)
print(os.getpid(), flush=True)
os.execvp("sleep", ["sleep", "60"])')
  echo "$$ $step" > "$NOTES/build-pids.txt"
  start_command=$(cat "$NOTES/command.pid")
  echo "${EPOCHREALTIME//[^0-9]/}" > "$NOTES/stopped-at.txt"
  if [ "$STOP_IN" = build-interrupted ]; then
    terminal_group=$(ps -o tpgid= -p "$start_command")
    kill -INT -- "-$((terminal_group))"
  else
    kill -TERM "$start_command"
  fi
  exec sleep 60
fi
mkdir -p build/tools
cat > build/tools/pelmora-data <<'GENERATOR'
#!/usr/bin/env python3
import os, signal, sys, time
if sys.argv[1] == '--check':
    print('there is no data folder')
    sys.exit(1)
sys.stdout.write('1/2 sounds, pictures and lessons: 10 jobs\n\r  [####......] 4/10')
sys.stdout.flush()
if os.environ['STOP_IN'] == 'generation-interrupted':
    signal.signal(signal.SIGINT, signal.SIG_DFL)  # a shell starts it in the background with SIGINT ignored
    os.kill(0, signal.SIGINT)
else:
    os.kill(os.getpid(), signal.SIGKILL)
time.sleep(60)
GENERATOR
chmod +x build/tools/pelmora-data
BUILD

# A process that is gone or a zombie (nothing may reap it) runs no more.
running() {
  local state
  state=$(sed 's/.*) \(.\).*/\1/' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# where stopped | the exit code | the line that says so (a pattern)
cases=(
  "build-interrupted|130|== build: stopped by SIGINT after [0-9]+ s"
  "build-terminated|143|== build: stopped by SIGTERM after [0-9]+ s"
  "generation-interrupted|130|The generation was stopped by SIGINT before it finished: the next start prepares the data folder again\\."
  "generation-killed|137|The generation was stopped by SIGKILL before it finished: the next start prepares the data folder again\\."
)
for c in "${cases[@]}"; do
  IFS='|' read -r stop code said <<<"$c"
  rm -rf "$tree/build" "$WORK/build-pids.txt" "$WORK/stopped-at.txt"
  # The shell that script starts becomes the start command: its pid is noted for the build. A command that hangs
  # is ended at last.
  timeout -k 5 30 script -qec "echo \$\$ > '$WORK/command.pid'
    exec env -i PATH='$PATH' HOME='$WORK/home' STOP_IN=$stop NOTES='$WORK' bash '$tree/scripts/run.sh'" /dev/null \
    < /dev/null > "$WORK/out.txt"
  ended=$?
  ended_at=${EPOCHREALTIME//[^0-9]/}
  # The terminal's line ends as "\r\n"; a carriage return alone rewrites a line in place.
  tr -d '\r' < "$WORK/out.txt" > "$WORK/lines.txt"
  [ $ended -eq "$code" ] || fail "$stop: the command ended with $ended, not $code: $(cat "$WORK/lines.txt")"
  grep -qE "^$said\$" "$WORK/lines.txt" ||
    fail "$stop: no line of its own says what was stopped: $(od -c "$WORK/out.txt" | tail -n 12)"
  ! grep -q "Killed\|line [0-9]" "$WORK/lines.txt" || fail "$stop: the shell's own words: $(cat "$WORK/lines.txt")"
  [ "$(head -n 1 "$WORK/lines.txt")" = "No display here: the program will run under a virtual display, with nothing to see (Ctrl-C ends it)." ] ||
    fail "$stop: without a display the first line does not say so: $(head -n 1 "$WORK/lines.txt")"
  [[ $stop == build-* ]] || continue
  # The build sleeps on for a minute unless the command ends it.
  stopped_at=$(cat "$WORK/stopped-at.txt")
  [ $((ended_at - stopped_at)) -lt 3000000 ] ||
    fail "$stop: the command ended $(((ended_at - stopped_at) / 1000)) ms after it was stopped"
  for pid in $(cat "$WORK/build-pids.txt"); do
    if running "$pid"; then
      fail "$stop: the build's process $pid ($(cat "/proc/$pid/cmdline" | tr '\0' ' ')) runs on after the command ended"
      kill -KILL "$pid"
    fi
  done
done

[ $status -eq 0 ] && echo "start command stops: all checks passed"
exit $status
