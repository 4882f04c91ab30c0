#!/usr/bin/env bash
# The start command (scripts/run.sh) stopped during its build or its data-folder step, on a terminal, in a small
# tree of its own with stand-ins for the set-up, the build and the generator: the progress line ends, a line of
# its own says what was stopped (never the shell's "line 41: … Killed"), and the command ends by that signal.
# Without a display it says so in its first line, not only when the program starts.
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
# The build shows two of three steps; stopped there, it gets Ctrl-C as a terminal sends it, to the whole process
# group. Otherwise it makes the generator's stand-in, whose bar, as on a terminal, is a line without its end.
cat > "$tree/scripts/build.sh" <<'BUILD'
#!/usr/bin/env bash
printf '[1/3] Building a\n[2/3] Building b\n'
if [ "$STOP_IN" = build ]; then
  kill -INT 0
  sleep 60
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

# where stopped | the exit code | the line that says so (a pattern)
cases=(
  "build|130|== build: stopped by SIGINT after [0-9]+ s"
  "generation-interrupted|130|The generation was stopped by SIGINT before it finished: the next start prepares the data folder again\\."
  "generation-killed|137|The generation was stopped by SIGKILL before it finished: the next start prepares the data folder again\\."
)
for c in "${cases[@]}"; do
  IFS='|' read -r stop code said <<<"$c"
  rm -rf "$tree/build"
  script -qec "exec env -i PATH='$PATH' HOME='$WORK/home' STOP_IN=$stop bash '$tree/scripts/run.sh'" /dev/null \
    < /dev/null > "$WORK/out.txt"
  ended=$?
  # The terminal's line ends as "\r\n"; a carriage return alone rewrites a line in place.
  tr -d '\r' < "$WORK/out.txt" > "$WORK/lines.txt"
  [ $ended -eq "$code" ] || fail "$stop: the command ended with $ended, not $code: $(cat "$WORK/lines.txt")"
  grep -qE "^$said\$" "$WORK/lines.txt" ||
    fail "$stop: no line of its own says what was stopped: $(od -c "$WORK/out.txt" | tail -n 12)"
  ! grep -q "Killed\|line [0-9]" "$WORK/lines.txt" || fail "$stop: the shell's own words: $(cat "$WORK/lines.txt")"
  [ "$(head -n 1 "$WORK/lines.txt")" = "No display here: the program will run under a virtual display, with nothing to see (Ctrl-C ends it)." ] ||
    fail "$stop: without a display the first line does not say so: $(head -n 1 "$WORK/lines.txt")"
done

[ $status -eq 0 ] && echo "start command stops: all checks passed"
exit $status
