#!/usr/bin/env bash
# Two start commands (scripts/run.sh) in one checkout, as a launcher clicked twice, in a small tree of its own with
# stand-ins for the set-up, the build, the generator and the program. The second says that it waits, naming the
# first's process, and its set-up begins only once the first's build and data folder are done: never two builds or
# two generations at once, one generation in all, and the wait is not counted in the second's set-up time. It then
# finds the first's program running with the data folder and ends with the program's 250, while that program runs
# on until it is told to end and the first command ends with its status. No process the commands start holds the
# checkout's lock.
set -u
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-start-one.XXXXXX")
# The real path: the command works in it (cd -P), and the stand-ins compare the paths of their descriptors with it.
WORK=$(cd -P "$WORK" && pwd)
NOTES=$WORK/notes
DEADLINE=120
first="" second=""
# Whatever still waits is let go, and a command that hangs is ended.
finish() {
  touch "$NOTES/build-released" "$NOTES/program-released"
  local pid
  for pid in $first $second; do
    kill -TERM "$pid" 2>/dev/null
  done
  wait
  rm -rf "$WORK"
}
trap finish EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

tree=$WORK/tree
mkdir -p "$tree/scripts" "$tree/tools" "$WORK/home" "$NOTES"
cp "$PELMORA_SOURCE/scripts/run.sh" "$tree/scripts/"
cp "$PELMORA_SOURCE/tools/run_support.sh" "$tree/tools/"
events=$NOTES/events.txt
: > "$events"

# What every stand-in shares: a line in the events for what it does, with the start (1 or 2) that it belongs to; a
# line in held.txt for any descriptor it has of a lock file in the build folder; and a wait for a file that the test
# or another stand-in makes, which gives up after the deadline.
cat > "$NOTES/stand-in.sh" <<STANDIN
note() { echo "\$START \$1" >> "$events"; }
check_held() {
  local fd target
  for fd in /proc/\$\$/fd/*; do
    target=\$(readlink "\$fd") || continue
    [[ \$target == "$tree/build/"*.lock ]] && echo "\$1 of start \$START holds \$target" >> "$NOTES/held.txt"
  done
  return 0
}
wait_for() {
  local deadline=\$((SECONDS + $DEADLINE))
  until eval "\$1"; do
    [ \$SECONDS -lt \$deadline ] || return 1
    sleep 0.05
  done
}
STANDIN

cat > "$tree/scripts/setup.sh" <<'SETUP'
#!/usr/bin/env bash
source "$NOTES/stand-in.sh"
check_held set-up
note setup-start
note setup-end
SETUP

# The first build to begin waits until the test lets it go. A build makes the generator and the program once, as a
# build that finds nothing to do leaves them as they are.
cat > "$tree/scripts/build.sh" <<'BUILD'
#!/usr/bin/env bash
source "$NOTES/stand-in.sh"
check_held build
note build-start
printf '[1/2] Building pelmora\n'
mkdir "$NOTES/first-build" 2>/dev/null && wait_for '[ -e "$NOTES/build-released" ]'
mkdir -p build/tools
[ -e build/tools/pelmora-data ] || cp "$NOTES/pelmora-data" build/tools/
[ -e build/pelmora ] || cp "$NOTES/pelmora" build/
printf '[2/2] Linking pelmora\n'
note build-end
BUILD

# The generator's check finds no data folder until a generation has made one.
cat > "$NOTES/pelmora-data" <<'GENERATOR'
#!/usr/bin/env bash
source "$NOTES/stand-in.sh"
check_held generator
if [ "$1" = --check ]; then
  [ -e "$2/generator.stamp" ] && exit 0
  echo "there is no data folder"
  exit 1
fi
note generation-start
mkdir -p "$1/ResourceFiles"
touch "$1/generator.stamp"
note generation-end
GENERATOR

# The program holds a lock in its data folder while it runs, and ends with 250 when another program holds it. The
# second start's program tries it only once the first's runs, as the real one, started after a set-up, a build and a
# check, comes later.
cat > "$NOTES/pelmora" <<'PROGRAM'
#!/usr/bin/env bash
source "$NOTES/stand-in.sh"
check_held program
folder=$HOME/.local/share/Hexbrook/PelmoraTest/ResourceFiles
[ "$START" = 1 ] || wait_for 'grep -q "^1 program-runs" "$NOTES/events.txt"'
exec {lock}>"$folder/pelmora.lock"
if ! flock -n "$lock"; then
  echo "the program is already running with the folder $folder" >&2
  exit 250
fi
note program-runs
wait_for '[ -e "$NOTES/program-released" ]'
note program-ends
PROGRAM
chmod +x "$tree/scripts/setup.sh" "$tree/scripts/build.sh" "$NOTES/pelmora-data" "$NOTES/pelmora"

# A display is named, so that the program starts without a virtual one: the stand-in draws nothing.
start() {
  env -i PATH="$PATH" HOME="$WORK/home" DISPLAY=:99 NOTES="$NOTES" START="$1" \
    bash "$tree/scripts/run.sh" < /dev/null > "$WORK/out$1.txt" 2>&1 &
}

source "$PELMORA_SOURCE/tests/scripts/waiting.sh"
ended() { ! running "$1"; }
has_event() { grep -q "^$1\$" "$events"; }
# The second says it waits, or goes on beside the first.
second_waits_or_goes_on() {
  grep -q '^== waiting' "$WORK/out2.txt" || grep -q '^2 ' "$events" || ended "$second"
}

start 1
first=$!
wait_until "first build" has_event "1 build-start"
start 2
second=$!
wait_until "line of the second start" second_waits_or_goes_on
waiting="== waiting for the start command already at work in this checkout (process $first)"
grep -qxF "$waiting" "$WORK/out2.txt" || fail "the second start does not say \"$waiting\""

# The first build is held for three seconds more: a wait counted in the second's set-up time would show.
held_until=$((${EPOCHREALTIME//[^0-9]/} + 3000000))
while [ "${EPOCHREALTIME//[^0-9]/}" -lt $held_until ]; do sleep 0.05; done
touch "$NOTES/build-released"

wait_until "end of the second start" ended "$second"
code=0
wait "$second" || code=$?
[ $code -eq 250 ] || fail "the second start ended with $code, not 250"
grep -q "the program is already running with the folder " "$WORK/out2.txt" ||
  fail "the second start does not show the program's reason"
{ running "$first" && has_event "1 program-runs" && ! has_event "1 program-ends"; } ||
  fail "the first start's program did not run while the second ended"
setup_time=$(sed -n 's/^== set-up: \([0-9]*\) s.*/\1/p' "$WORK/out2.txt")
[ -n "$setup_time" ] && [ "$setup_time" -lt 3 ] ||
  fail "the second start's set-up time counts its wait: \"${setup_time:-no set-up line}\""

touch "$NOTES/program-released"
wait_until "end of the first start" ended "$first"
code=0
wait "$first" || code=$?
[ $code -eq 0 ] || fail "the first start ended with $code, not its program's 0"
has_event "1 program-ends" || fail "the first start's program did not end as told"
! grep -q '^== waiting' "$WORK/out1.txt" || fail "the first start waited"

# One start's set-up, build and generation at a time: the events of one start never resume after the other's.
preparing=$(grep -v ' program-' "$events" | cut -d ' ' -f 1 | uniq | tr -d '\n')
[ "$preparing" = 12 ] || fail "the starts' set-ups, builds and generations interleave"
# A build or a generation ends before the next begins.
for step in build generation; do
  sequence=$(sed -n "s/^[12] $step-//p" "$events" | tr '\n' ' ')
  [[ $sequence =~ ^(start\ end\ )*$ ]] || fail "two ${step}s at once"
done
[ "$(grep -c ' generation-start$' "$events")" = 1 ] || fail "not one generation"
[ ! -s "$NOTES/held.txt" ] || fail "a process the command started holds its lock: $(cat "$NOTES/held.txt")"

if [ $status -eq 0 ]; then
  echo "start command one at a time: all checks passed"
else
  for n in 1 2; do
    echo "--- what start $n said:"
    cat "$WORK/out$n.txt"
  done
  echo "--- what the stand-ins did, in order:"
  cat "$events"
fi
exit $status
