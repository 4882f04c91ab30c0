#!/usr/bin/env bash
# What the run command does before it starts the program (tools/run_support.sh), with the real generator:
# the generator's command line and its threads; a missing data folder is made, one made by an older generator,
# left half-made or with a byte changed is made again, the users' ResourceFiles surviving; a complete one is
# left alone. The build shows its progress and the configuration's own lines, and a folder configured alike (also
# through a symbolic link) is not configured again. And the silent microphone is offered only where there is no
# capture device, without touching ~/.asoundrc.
set -u
source "$PELMORA_SOURCE/tools/run_support.sh"
GENERATOR=$PELMORA_DATA_GENERATOR
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-run-support.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# --- the generator's command line -----------------------------------------------------------------
cd "$WORK"
"$GENERATOR" --help > help.txt 2>&1 || fail "--help exits with $?"
grep -q '^usage: pelmora-data' help.txt || fail "--help prints no usage: $(cat help.txt)"
"$GENERATOR" --bogus > bogus.txt 2>&1
[ $? -eq 2 ] || fail "an unknown option is no error"
grep -q 'unknown option --bogus' bogus.txt || fail "an unknown option is not named: $(cat bogus.txt)"
[ ! -e --bogus ] || fail "an unknown option made a folder named after it"
"$GENERATOR" > none.txt 2>&1
[ $? -eq 2 ] || fail "no data folder is no error"
[ "$("$GENERATOR" --version)" -gt 0 ] 2>/dev/null || fail "--version prints no version number"
# A folder under a file: refused at once, with the system's reason, before any line of the making.
touch a-file
"$GENERATOR" a-file/PelmoraTest > below-file.txt 2>&1
[ $? -eq 1 ] || fail "a data folder under a file is no error"
[ "$(cat below-file.txt)" = "pelmora-data: cannot reach the data folder a-file/PelmoraTest: Not a directory" ] ||
  fail "a data folder under a file is not named alone: $(cat below-file.txt)"

# --- the data folder ------------------------------------------------------------------------------
folder=$WORK/home/.local/share/Hexbrook/PelmoraTest
users=$folder/ResourceFiles/UsersFile

# Its threads are as many as the CPUs it may run on (two, as taskset allows), which it says with its version
# when it starts making the folder.
two_cpus=$(python3 -c 'import os; print(",".join(map(str, sorted(os.sched_getaffinity(0))[:2])))')
threads=$(tr ',' '\n' <<<"$two_cpus" | wc -l)
taskset -c "$two_cpus" bash -c 'source "$1"; prepare_data_folder "$2" "$3"' _ "$PELMORA_SOURCE/tools/run_support.sh" \
  "$GENERATOR" "$folder" > made.txt || fail "the first preparation failed: $(cat made.txt)"
grep -q 'there is no data folder' made.txt || fail "a missing folder is not named as the reason: $(cat made.txt)"
grep -q "^pelmora-data (generator version $("$GENERATOR" --version)): making $folder on $threads threads\$" made.txt ||
  fail "the generator on CPUs $two_cpus does not say its version and $threads threads: $(cat made.txt)"
[ "$("$GENERATOR" --check "$folder")" = "the data folder is complete" ] || fail "the made folder is not complete"
[ -z "$(ls -A "$folder/ResourceFiles")" ] || fail "the made ResourceFiles is not empty"
[ "$(ls -A "$(dirname "$folder")")" = PelmoraTest ] || fail "a work folder stays beside the data folder"
printf 'the users of this machine' > "$users"

# Complete: left alone (a pack keeps its inode).
pack=$(ls "$folder/images.prod" | head -n 1)
inode=$(stat -c %i "$folder/images.prod/$pack")
prepare_data_folder "$GENERATOR" "$folder" > again.txt || fail "preparing a complete folder failed"
[ ! -s again.txt ] || fail "a complete folder was prepared again: $(cat again.txt)"
[ "$(stat -c %i "$folder/images.prod/$pack")" = "$inode" ] || fail "a complete folder was rewritten"

# One byte changed in a pack, a sound and a lesson file, each size kept: the check names the file; the
# preparation then makes the folder again.
flip_byte() {  # file: the byte in its middle, its lowest bit turned
  local at byte
  at=$(($(stat -c %s "$1") / 2))
  byte=$(od -An -tu1 -j "$at" -N1 "$1" | tr -d ' ')
  printf "\\$(printf '%03o' $((byte ^ 1)))" | dd of="$1" bs=1 seek="$at" conv=notrunc status=none
}
sound=sounds/$(ls "$folder/sounds" | head -n 1)
for changed in images.prod/Images8 "$sound" Lesson1/ABC-Notes.txt; do
  flip_byte "$folder/$changed"
  reason=$("$GENERATOR" --check "$folder")
  [ $? -eq 1 ] || fail "one byte changed in $changed passes the check"
  [ "$reason" = "the data folder is changed ($changed is not as the generator wrote it)" ] ||
    fail "one byte changed in $changed: the check says $reason"
  flip_byte "$folder/$changed"
done
"$GENERATOR" --check "$folder" > /dev/null || fail "the folder with its bytes turned back is not complete"
# The making itself is the same as for the cases below: a generator that only notes it stands in for it.
cat > "$WORK/noting-generator" <<NOTING
#!/bin/sh
[ "\$1" = --check ] && exec "$GENERATOR" "\$@"
echo "made \$*" > "$WORK/made-again.txt"
NOTING
chmod +x "$WORK/noting-generator"
flip_byte "$folder/images.prod/Images8"
prepare_data_folder "$WORK/noting-generator" "$folder" > changed.txt || fail "preparing a changed pack failed"
grep -q 'Images8 is not as the generator wrote it' changed.txt || fail "a changed pack is not named as the reason: $(cat changed.txt)"
[ "$(cat "$WORK/made-again.txt" 2>/dev/null)" = "made $folder" ] || fail "a folder with a changed pack is not made again"
flip_byte "$folder/images.prod/Images8"

# A stamp that is a FIFO (which nothing writes into) or a link to an endless device: the check answers at once,
# and the folder is made again.
cp "$folder/generator.stamp" "$WORK/stamp.kept"
for planted in fifo /dev/zero; do
  rm -f "$folder/generator.stamp" "$WORK/made-again.txt"
  if [ $planted = fifo ]; then mkfifo "$folder/generator.stamp"; else ln -s $planted "$folder/generator.stamp"; fi
  timeout 60 bash -c 'source "$1"; prepare_data_folder "$2" "$3"' _ "$PELMORA_SOURCE/tools/run_support.sh" \
    "$WORK/noting-generator" "$folder" > planted.txt || fail "preparing a folder with a $planted stamp failed or hung"
  grep -q "stamp is damaged (not a regular file)" planted.txt || fail "a $planted stamp is not named: $(cat planted.txt)"
  [ "$(cat "$WORK/made-again.txt" 2>/dev/null)" = "made $folder" ] || fail "a folder with a $planted stamp is not made again"
done
rm -f "$folder/generator.stamp"
cp "$WORK/stamp.kept" "$folder/generator.stamp"

# Made by an older generator: made again, the users' files kept. Its progress goes to a reader that stops after
# three lines: the generation goes on to the end all the same.
sed -i '1s/.*/pelmora-data 0/' "$folder/generator.stamp"
prepare_data_folder "$GENERATOR" "$folder" | head -n 3 > older.txt
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "regenerating an older folder read by head -n 3 ended with ${PIPESTATUS[0]}"
grep -q 'another generator (pelmora-data 0)' older.txt || fail "an older folder is not named as the reason: $(cat older.txt)"
"$GENERATOR" --check "$folder" > /dev/null || fail "the regenerated folder is not complete"
[ "$(cat "$users")" = 'the users of this machine' ] || fail "the regeneration lost the users' file"
[ "$(ls -A "$(dirname "$folder")")" = PelmoraTest ] || fail "the regeneration left a work folder beside the data folder"

# Half-made, as an interrupted regeneration leaves it (no stamp, a pack gone): repaired.
rm "$folder/generator.stamp" "$folder/images.prod/$pack"
prepare_data_folder "$GENERATOR" "$folder" > half.txt || fail "repairing a half-made folder failed"
grep -q 'it has no stamp' half.txt || fail "a half-made folder is not named as the reason: $(cat half.txt)"
[ -s "$folder/images.prod/$pack" ] || fail "the lost pack is not back"
"$GENERATOR" --check "$folder" > /dev/null || fail "the repaired folder is not complete"
[ "$(cat "$users")" = 'the users of this machine' ] || fail "the repair lost the users' file"

# --- folders the generator refuses or cannot reach -------------------------------------------------
# A folder of the user's own (a mistyped path): refused at once through the command's data-folder step, every byte
# kept.
music=$WORK/Music
mkdir -p "$music/sounds" "$music/Lesson1"
printf 'la la' > "$music/sounds/my-song.ogg"
printf 'mine' > "$music/Lesson1/notes.txt"
listing() { (cd "$1" && find . -exec stat -c '%n %s %Y' {} + | sort && find . -type f -exec md5sum {} + | sort); }
before=$(listing "$music")
prepare_data_folder "$GENERATOR" "$music" > refused.txt 2>&1
[ $? -eq 1 ] || fail "a folder of the user's own is no error: $(cat refused.txt)"
grep -q "pelmora-data: $music is not a data folder: it holds Lesson1/, which the generator would replace" \
  refused.txt || fail "a folder of the user's own is not named with an entry it would lose: $(cat refused.txt)"
[ "$(grep -c '^pelmora-data' refused.txt)" -eq 1 ] || fail "the generator says more than its refusal: $(cat refused.txt)"
[ "$(listing "$music")" = "$before" ] || fail "a folder of the user's own was changed"
[ "$(ls -A "$WORK" | grep -c '^\.Music\.partial')" -eq 0 ] || fail "a refused folder got a work folder beside it"
# The check ends with 3 for a folder that is none of the generator's: its refusal is all that is said, and
# nothing is made. A stand-in answers so and notes a making.
cat > "$WORK/refusing-generator" <<REFUSING
#!/bin/sh
if [ "\$1" = --check ]; then
  echo "pelmora-data: \$2 is not a data folder: it holds Lesson1/, which the generator would replace" >&2
  exit 3
fi
echo "made \$*" > "$WORK/made-when-refused.txt"
REFUSING
chmod +x "$WORK/refusing-generator"
prepare_data_folder "$WORK/refusing-generator" "$music" > refused.txt 2>&1
[ $? -eq 1 ] || fail "a folder the check refuses is no error: $(cat refused.txt)"
[ "$(cat refused.txt)" = "pelmora-data: $music is not a data folder: it holds Lesson1/, which the generator would replace" ] ||
  fail "more than the check's refusal is said of a folder it refuses: $(cat refused.txt)"
[ ! -e "$WORK/made-when-refused.txt" ] || fail "a folder the check refuses was made: $(cat "$WORK/made-when-refused.txt")"

# A path too long, a parent that cannot be searched, a link loop: the check and the generator end with the folder,
# the system's reason and exit code 1, not with an uncaught error.
as_user() {  # modes do not stop root: a command that must meet them runs as another user
  if [ "$(id -u)" -eq 0 ]; then setpriv --reuid 64999 --regid 64999 --clear-groups "$@"; else "$@"; fi
}
chmod 755 "$WORK"
mkdir -p "$WORK/locked"
chmod 0 "$WORK/locked"
ln -s loop "$WORK/loop"
too_long=$WORK/$(printf 'a%.0s' $(seq 300))
for c in "$too_long|File name too long" "$WORK/locked/PelmoraTest|Permission denied" \
  "$WORK/loop/PelmoraTest|Too many levels of symbolic links" "$WORK/a-file/PelmoraTest|Not a directory"; do
  IFS='|' read -r unreachable reason <<<"$c"
  for command in --check make; do
    as_user "$GENERATOR" $([ $command = --check ] && echo --check) "$unreachable" > unreachable.txt 2>&1
    code=$?
    [ $code -eq 1 ] || fail "$command on a folder with '$reason' ends with $code: $(cat unreachable.txt)"
    grep -qF "$unreachable: $reason" unreachable.txt || fail "$command does not name the folder and '$reason': $(cat unreachable.txt)"
  done
done
chmod 700 "$WORK/locked"

# --- a generation stopped by a signal ---------------------------------------------------------------
# Ctrl-C (to the whole session, as a terminal sends it) or SIGTERM, to the generator alone or to the command's
# data-folder step, takes the generation's work folder away; the command ends by the signal. Each starts in a
# session of its own with Ctrl-C's default action, as in a terminal.
stopped=$WORK/stopped/Hexbrook/PelmoraTest
in_new_session=(python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.setsid()
os.execvp(sys.argv[1], sys.argv[1:])')
has_work_folder() { compgen -G "$(dirname "$stopped")/.PelmoraTest.partial-*" > /dev/null; }
for c in "generator|INT|session|130" "generator|TERM|process|143" "step|INT|session|130" "step|TERM|process|143"; do
  IFS='|' read -r who stop to code <<<"$c"
  rm -rf "$WORK/stopped"
  if [ "$who" = generator ]; then
    "${in_new_session[@]}" "$GENERATOR" "$stopped" > stopped.txt 2>&1 &
  else
    "${in_new_session[@]}" bash -c 'source "$1"; prepare_data_folder "$2" "$3"' _ "$PELMORA_SOURCE/tools/run_support.sh" \
      "$GENERATOR" "$stopped" > stopped.txt 2>&1 &
  fi
  started=$!
  # Stopped once it is at work: its work folder is there (bounded, for a generator that never starts).
  for _ in $(seq 600); do has_work_folder && break; sleep 0.1; done
  has_work_folder || fail "$who: no work folder appeared: $(cat stopped.txt)"
  if [ "$to" = session ]; then kill -"$stop" -- "-$started"; else kill -"$stop" "$started"; fi
  wait "$started"
  ended=$?
  [ $ended -eq "$code" ] || fail "$who stopped by SIG$stop ended with $ended, not $code: $(cat stopped.txt)"
  # The speech workers end with the generator; its work folder is gone by then.
  ! has_work_folder || fail "$who stopped by SIG$stop left its work folder"
  [ ! -e "$stopped" ] || fail "$who stopped by SIG$stop left a data folder"
done

# --- the build's progress and configuration -------------------------------------------------------
# A build of 100 steps with a warning between them, as Ninja prints it into a pipe: every line goes to the log, and
# off a terminal the progress comes at about every fifth of the build.
{
  echo "[0/2] Re-checking globbed directories..."
  for step in $(seq 100); do
    echo "[$step/100] Building CXX object step$step.o"
    [ "$step" -eq 50 ] && echo "step50.cpp:1:1: warning: a warning of the compiler"
  done
} | show_build_progress "$WORK/build.log" > progress.txt
[ "$(wc -l < "$WORK/build.log")" -eq 102 ] || fail "the build's log lacks lines: $(wc -l < "$WORK/build.log") of 102"
[ "$(grep -c '^   [0-9]* of 100 steps, [0-9]* s$' progress.txt)" -eq 4 ] && [ "$(wc -l < progress.txt)" -eq 4 ] ||
  fail "off a terminal the progress is not four lines: $(cat progress.txt)"
grep -q '^   20 of 100 steps' progress.txt || fail "the first fifth is not shown: $(cat progress.txt)"
# make's percentages count the same.
printf '[ 10%%] Building a\n[ 50%%] Building b\n[100%%] Linking c\n' | show_build_progress "$WORK/build.log" > progress.txt
[ "$(cat progress.txt)" = "   50% of the steps, 0 s" ] || fail "make's progress: $(cat progress.txt)"
# The configuration's own lines ("== ...") show as they come, also between steps, and stay in the log. On a
# terminal the progress line is cleared first, so that such a line stands whole on a line of its own.
configuring='== configuring build/ for the first time: some seconds before the build starts'
afresh='== starting build/ afresh: it was configured as /elsewhere/build, in a checkout since moved or copied'
printf '%s\n' "$configuring" '[1/3] Building a' "$afresh" '[2/3] Building b' '[3/3] Linking c' > "$WORK/build-output.txt"
show_build_progress "$WORK/build.log" < "$WORK/build-output.txt" > progress.txt
cmp -s "$WORK/build.log" "$WORK/build-output.txt" || fail "the configuration's lines are not in the log: $(cat "$WORK/build.log")"
[ "$(head -n 3 progress.txt)" = "$(printf '   %s\n' "${configuring#== }" '1 of 3 steps, 0 s' "${afresh#== }")" ] ||
  fail "off a terminal the configuration's lines do not show: $(cat progress.txt)"
script -qec "bash -c 'source \"\$1\"; show_build_progress \"\$2\" < \"\$3\"' _ '$PELMORA_SOURCE/tools/run_support.sh' \
  '$WORK/build.log' '$WORK/build-output.txt'" /dev/null < /dev/null > terminal.txt
for said in "$configuring" "$afresh"; do
  tr '\r' '\n' < terminal.txt | grep -qxF $'\033[K'"   ${said#== }" ||
    fail "on a terminal '${said#== }' does not stand on a cleared line: $(od -c terminal.txt | head -n 20)"
done
# CMake's own steps before every build (its check of the globbed folders, its re-run, as Ninja counts them apart)
# and a count with nothing done are no progress of the build: on a terminal as off it, the build's first step is
# the first progress shown. They stay in the log.
printf '%s\n' '[0/2] Re-checking globbed directories...' '[1/2] Re-running CMake...' '-- Configuring done' \
  '[0/3] Building a' '[1/3] Building a' '[2/3] Building b' '[3/3] Linking c' > "$WORK/cmake-steps.txt"
show_build_progress "$WORK/build.log" < "$WORK/cmake-steps.txt" > progress.txt
cmp -s "$WORK/build.log" "$WORK/cmake-steps.txt" || fail "CMake's own steps are not in the log: $(cat "$WORK/build.log")"
[ "$(sed 's/, [0-9]* s$//' progress.txt)" = "$(printf '   %s\n' '1 of 3 steps' '2 of 3 steps')" ] ||
  fail "off a terminal CMake's own steps count as the build's: $(cat progress.txt)"
script -qec "bash -c 'source \"\$1\"; show_build_progress \"\$2\" < \"\$3\"' _ '$PELMORA_SOURCE/tools/run_support.sh' \
  '$WORK/build.log' '$WORK/cmake-steps.txt'" /dev/null < /dev/null > terminal.txt
[ "$(tr '\r' '\n' < terminal.txt | grep -o '[0-9]* of [0-9]* steps' | head -n 1)" = "1 of 3 steps" ] ||
  fail "on a terminal the first progress is not the build's first step: $(od -c terminal.txt | head -n 20)"

# A build folder configured with the settings given is not configured again; another setting configures it.
# A stand-in for cmake notes each call.
mkdir -p "$WORK/cmake-stub" "$WORK/configured"
cat > "$WORK/cmake-stub/cmake" <<STUB
#!/bin/sh
echo "\$1" >> "$WORK/cmake-calls.txt"
STUB
chmod +x "$WORK/cmake-stub/cmake"
touch "$WORK/configured/build.ninja"
printf '%s\n' '# a cache' "CMAKE_HOME_DIRECTORY:INTERNAL=$PELMORA_SOURCE" 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' \
  'CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=-O2 -DNDEBUG' 'CMAKE_C_FLAGS_RELWITHDEBINFO:STRING=-O2 -DNDEBUG' \
  'PELMORA_BENCH:BOOL=ON' > "$WORK/configured/CMakeCache.txt"
# A cache without a build file is what a first configuration that failed leaves: it is configured again. A
# checkout reached through a symbolic link is the same checkout, whether the command or the cache names the link.
mkdir -p "$WORK/cache-only" "$WORK/configured-through-link"
cp "$WORK/configured/CMakeCache.txt" "$WORK/cache-only/"
ln -s "$PELMORA_SOURCE" "$WORK/linked-checkout"
touch "$WORK/configured-through-link/build.ninja"
sed "s|^CMAKE_HOME_DIRECTORY:INTERNAL=.*|CMAKE_HOME_DIRECTORY:INTERNAL=$WORK/linked-checkout|" \
  "$WORK/configured/CMakeCache.txt" > "$WORK/configured-through-link/CMakeCache.txt"
for c in "configured|--build|" "configured|--build|-DPELMORA_BENCH=ON" "configured|-S --build|-DPELMORA_BENCH=OFF" \
  "configured|-S --build|-DPELMORA_SANITIZE=ON" "unconfigured|-S --build|" "cache-only|-S --build|" \
  "configured|--build||$WORK/linked-checkout" "configured-through-link|--build|"; do
  IFS='|' read -r build_folder calls option checkout <<<"$c"
  rm -f "$WORK/cmake-calls.txt"
  PATH="$WORK/cmake-stub:$PATH" bash "${checkout:-$PELMORA_SOURCE}/scripts/build.sh" "$WORK/$build_folder" $option --target pelmora \
    > build-script.txt || fail "the build script failed in $build_folder $option"
  [ "$(tr '\n' ' ' < "$WORK/cmake-calls.txt")" = "$calls " ] ||
    fail "$build_folder $option: cmake was called as '$(tr '\n' ' ' < "$WORK/cmake-calls.txt")', not '$calls '"
  # A configuration says so in one line, for the start command to show while nothing else does.
  said=$(grep -c "^== configuring $WORK/$build_folder/" build-script.txt)
  [ "$said" -eq "$([[ $calls == -S* ]] && echo 1 || echo 0)" ] ||
    fail "$build_folder $option: cmake was called as '$calls' and the script said: $(cat build-script.txt)"
done

# --- the silent microphone ------------------------------------------------------------------------
# Stand-ins for alsa-utils' device lists, and no sound server.
stubs=$WORK/stubs
mkdir -p "$stubs" "$WORK/runtime" "$WORK/sound"
write_device_lists() {  # capture cards, playback cards
  printf '#!/bin/sh\n%s\n' "$([ "$1" -gt 0 ] && echo "echo 'card 0: Mic [USB Mic], device 0: USB Audio [USB Audio]'")" > "$stubs/arecord"
  printf '#!/bin/sh\n%s\n' "$([ "$2" -gt 0 ] && echo "echo 'card 0: PCH [HDA Intel PCH], device 0: ALC [ALC analog]'")" > "$stubs/aplay"
  chmod +x "$stubs/arecord" "$stubs/aplay"
}
offer_in_clean_environment() {  # prints the exported settings after the offer
  env -i PATH="$stubs:$PATH" HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/runtime" "$@" bash -c '
    source "$1"; offer_silent_microphone "$2" > "$2/said.txt"
    echo "ALSOFT_CONF=${ALSOFT_CONF:-} ALSA_CONFIG_PATH=${ALSA_CONFIG_PATH:-}"' _ "$PELMORA_SOURCE/tools/run_support.sh" "$WORK/sound"
}

write_device_lists 1 1
[ "$(offer_in_clean_environment)" = "ALSOFT_CONF= ALSA_CONFIG_PATH=" ] || fail "a machine with a microphone got settings"
[ ! -s "$WORK/sound/said.txt" ] || fail "a machine with a microphone was told: $(cat "$WORK/sound/said.txt")"

write_device_lists 0 0
[ "$(offer_in_clean_environment ALSOFT_CONF=/etc/mine.conf)" = "ALSOFT_CONF=/etc/mine.conf ALSA_CONFIG_PATH=" ] ||
  fail "the sound library's own settings were overridden"
mkdir -p "$WORK/runtime/pulse" && python3 -c "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$WORK/runtime/pulse/native"
[ "$(offer_in_clean_environment)" = "ALSOFT_CONF= ALSA_CONFIG_PATH=" ] || fail "a sound server's sources were not taken for a microphone"
rm -r "$WORK/runtime/pulse"

settings=$(offer_in_clean_environment)
[ "$settings" = "ALSOFT_CONF=$WORK/sound/alsoft.conf ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$WORK/sound/asound.conf" ] ||
  fail "no microphone: unexpected settings $settings"
grep -q 'silent virtual microphone' "$WORK/sound/said.txt" || fail "no microphone: nothing said"
grep -q 'drivers = null,alsa' "$WORK/sound/alsoft.conf" || fail "no sound card: no silent output"
[ ! -e "$WORK/home/.asoundrc" ] && [ ! -e "$WORK/home/.alsoftrc" ] || fail "the user's own sound settings were written"
# The virtual microphone records silence through ALSA.
if command -v arecord > /dev/null && [ -e /usr/share/alsa/alsa.conf ]; then
  ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$WORK/sound/asound.conf \
    arecord -q -D pelmora_silent_microphone -f S16_LE -r 44100 -c 1 -s 4410 "$WORK/silence.wav" ||
    fail "the virtual microphone records nothing"
  [ "$(stat -c %s "$WORK/silence.wav")" -eq $((44 + 2 * 4410)) ] || fail "the virtual microphone's recording is short"
fi
write_device_lists 0 1
offer_in_clean_environment > /dev/null
grep -q 'drivers = alsa$' "$WORK/sound/alsoft.conf" || fail "a sound card's playback was not kept"

[ $status -eq 0 ] && echo "run support: all checks passed"
exit $status
