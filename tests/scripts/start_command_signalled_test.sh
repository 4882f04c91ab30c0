#!/usr/bin/env bash
# The start command (scripts/run.sh) given SIGTERM or SIGHUP alone while the real program runs under its virtual
# display, as a supervisor or the end of a session gives it: the program ends, and the display with it, the command
# ends with the signal's exit code, and no process of it runs on, so that the next start runs the program. In a
# small tree of its own, with stand-ins for the set-up and for the build, which links the real program and
# generator; the data folder is a copy of the build's generated one, which the generator's check finds complete.
set -u
status=0
fail() { echo "FAIL: $*"; status=1; }
DEADLINE=300

if [ ! -d "${PELMORA_GENERATED_DATA:-}/images.prod" ]; then
  echo "FAIL: no generated data folder (build the target pelmora_generated_data)"
  exit 1
fi
if [ ! -x "${PELMORA_DATA_GENERATOR:-}" ]; then
  echo "FAIL: no data generator in PELMORA_DATA_GENERATOR (build the target pelmora-data)"
  exit 1
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-start-signalled.XXXXXX")
sessions=()
starts=0

# The processes of a session, but for zombies: "pid name" a line.
session_processes() {
  local stat line
  for stat in /proc/[0-9]*/stat; do
    { read -r line < "$stat"; } 2>/dev/null || continue
    # After the name in parentheses: the state, the parent, the process group, the session.
    [[ ${line##*) } =~ ^([A-Za-z])\ [0-9]+\ [0-9]+\ ([0-9]+)\  ]] && [ "${BASH_REMATCH[2]}" = "$1" ] &&
      [ "${BASH_REMATCH[1]}" != Z ] || continue
    line=${line#* (}
    echo "${stat//[^0-9]/} ${line%%) *}"
  done
}
sessions_empty() {
  local sid
  for sid in "${sessions[@]}"; do
    [ -z "$(session_processes "$sid")" ] || return 1
  done
}
# What a start leaves is ended: its program first, so that xvfb-run ends its display and takes its files away.
end_sessions() {
  local sid pid name deadline=$((SECONDS + 10))
  for sid in "${sessions[@]}"; do
    while read -r pid name; do
      [ "$name" = pelmora ] && kill -TERM "$pid" 2>/dev/null
    done < <(session_processes "$sid")
  done
  while ! sessions_empty && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
  for sid in "${sessions[@]}"; do
    while read -r pid name; do
      kill -KILL "$pid" 2>/dev/null
    done < <(session_processes "$sid")
  done
  sessions=()
}
trap 'end_sessions; rm -rf "$WORK"' EXIT

tree=$WORK/tree
mkdir -p "$tree/scripts" "$tree/tools" "$WORK/home/.local/share/Hexbrook" "$WORK/tmp"
cp "$PELMORA_SOURCE/scripts/run.sh" "$tree/scripts/"
cp "$PELMORA_SOURCE/tools/run_support.sh" "$tree/tools/"
cp -a "$PELMORA_GENERATED_DATA" "$WORK/home/.local/share/Hexbrook/PelmoraTest"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/setup.sh"
cat > "$tree/scripts/build.sh" <<BUILD
#!/bin/sh
mkdir -p build/tools
ln -sfn '$PELMORA_BIN' build/pelmora
ln -sfn '$PELMORA_DATA_GENERATOR' build/tools/pelmora-data
BUILD

source "$PELMORA_SOURCE/tests/scripts/waiting.sh"
gone() { ! running "$1"; }
frame_or_end() { grep -qs '^frame=' "$report" || ! running "$command"; }
said() { tr '\n' '|' < "$WORK/out.txt"; }

# Starts the command without a display, in a session of its own, and waits for the program's first frame. Each
# start has a report of its own: a program left running goes on writing to its report. What the command and
# xvfb-run leave in their temporary folder goes with the test's.
start() {
  starts=$((starts + 1))
  report=$WORK/frames-$starts.txt
  setsid env -i PATH="$PATH" HOME="$WORK/home" TMPDIR="$WORK/tmp" PELMORA_FRAME_REPORT="$report" \
    bash "$tree/scripts/run.sh" < /dev/null > "$WORK/out.txt" 2>&1 &
  command=$!
  sessions+=("$command")
  wait_until "first frame" frame_or_end || return 1
  grep -qs '^frame=' "$report" || { fail "$1: the program showed no frame: $(said)"; return 1; }
  # The program, under xvfb-run with its display, is in the command's session.
  program=$(sed -n 's/^start pid=\([0-9]*\) .*/\1/p' "$report" | head -n 1)
  session_processes "$command" | grep -q "^$program " ||
    { fail "$1: the program $program is not in the command's session: $(session_processes "$command")"; return 1; }
}

# Signals the command alone; it ends with the signal's exit code, and two seconds later nothing of it is left.
stop() {
  local start=$1 signal=$2 code=$3 ended ended_at left
  kill -"$signal" "$command"
  wait_until "end of the command after SIG$signal" gone "$command" || return 1
  ended_at=${EPOCHREALTIME//[^0-9]/}
  wait "$command"
  ended=$?
  [ $ended -eq "$code" ] || fail "$start: the command ended with $ended after SIG$signal, not $code: $(said)"
  while [ -n "$(session_processes "$command")" ] && [ "${EPOCHREALTIME//[^0-9]/}" -lt $((ended_at + 2000000)) ]; do
    sleep 0.05
  done
  left=$(session_processes "$command" | tr '\n' ' ')
  [ -z "$left" ] || fail "$start: after SIG$signal to the command alone, these run on: $left"
}

# signal | the command's exit code
cases=(
  "TERM|143"
  "HUP|129"
)
for c in "${cases[@]}"; do
  IFS='|' read -r signal code <<<"$c"
  for which in "SIG$signal, a first start" "SIG$signal, the next start"; do
    start "$which" && stop "$which" "$signal" "$code"
  done
  end_sessions
done

[ $status -eq 0 ] && echo "start command signalled: all checks passed"
exit $status
