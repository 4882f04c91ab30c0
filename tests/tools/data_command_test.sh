#!/usr/bin/env bash
# The generator's command, the real one, on what a data folder meets: the check takes away what stopped runs left
# and refuses an empty name and a folder of the user's own; a generation at work in another process namespace
# keeps its work folder through a check; a btrfs subvolume is made again; a disk without room is named before the
# work. The cases that need root, mounts or btrfs say so and are left out where the machine has none of them.
set -u
GENERATOR=$PELMORA_DATA_GENERATOR
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-data-command.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
skip() { echo "skipped: $*"; }
cd "$WORK"

# A complete data folder, as the build made it, with the users' file of this machine.
complete_folder() {
  mkdir -p "$1"
  cp -a "$PELMORA_GENERATED_DATA/." "$1/"
  printf 'the users of this machine' > "$1/ResourceFiles/UsersFile"
}
listing() { (cd "$1" && find . -exec stat -c '%n %s %Y' {} + | sort && find . -type f -exec md5sum {} + | sort); }
work_folders() { compgen -G "$1/.PelmoraTest.partial-*"; }

# --- the check's command line ---------------------------------------------------------------------
"$GENERATOR" --help | grep -q 'takes.*away what stopped runs left' || fail "--help does not say what the check takes away"

# What stopped runs left (a work folder beside, one inside, the mark) goes with the check of a complete folder.
folder=$WORK/left/PelmoraTest
complete_folder "$folder"
mkdir -p "$WORK/left/.PelmoraTest.partial-31999/sounds" "$folder/.PelmoraTest.partial-aB3dE9/sounds"
printf 'stopped' > "$folder/.pelmora-data.unfinished"
[ "$("$GENERATOR" --check "$folder")" = "the data folder is complete" ] || fail "a folder with leftovers is not complete"
[ -z "$(work_folders "$WORK/left")$(work_folders "$folder")" ] || fail "the check left work folders: $(ls -A "$WORK/left" "$folder")"
[ ! -e "$folder/.pelmora-data.unfinished" ] || fail "the check left the mark"
[ "$(cat "$folder/ResourceFiles/UsersFile")" = 'the users of this machine' ] || fail "the check changed the users' file"

# An empty name is refused as the generation refuses it, and nothing of the working folder goes.
mkdir -p "$WORK/here" "$WORK/.here.partial-31999"
(cd "$WORK/here" && "$GENERATOR" --check "" > "$WORK/empty.txt" 2>&1)
[ $? -eq 1 ] && [ "$(cat "$WORK/empty.txt")" = "pelmora-data: no data folder given" ] ||
  fail "--check \"\" is not refused: $(cat "$WORK/empty.txt")"
[ -d "$WORK/.here.partial-31999" ] || fail "--check \"\" took something away beside the working folder"

# A folder of the user's own: the check ends with 3 and the generation's refusal alone, changing nothing.
music=$WORK/Music
mkdir -p "$music/Lesson1"
printf 'mine' > "$music/Lesson1/notes.txt"
before=$(listing "$music")
"$GENERATOR" --check "$music" > "$WORK/own.out" 2> "$WORK/own.err"
code=$?
[ $code -eq 3 ] || fail "the check of a folder of the user's own ends with $code, not 3"
[ ! -s "$WORK/own.out" ] || fail "the check of a folder of the user's own says more: $(cat "$WORK/own.out")"
grep -qx "pelmora-data: $music is not a data folder: it holds Lesson1/, which the generator would replace, .*" "$WORK/own.err" ||
  fail "the check of a folder of the user's own does not refuse it: $(cat "$WORK/own.err")"
[ "$(listing "$music")" = "$before" ] || fail "the check changed a folder of the user's own"

# --- what needs root --------------------------------------------------------------------------------
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  skip "a generation in another process namespace, a btrfs subvolume and a disk without room need root and namespaces"
  [ $status -eq 0 ] && echo "data command: all checks passed"
  exit $status
fi

# A generation in another process namespace (a container sharing the folder) has a process id that names no
# process here: a check meanwhile leaves its work folder, and it ends whole.
folder=$WORK/namespace/PelmoraTest
complete_folder "$folder"
unknown=32000
while kill -0 "$unknown" 2>/dev/null || kill -0 $((unknown + 1)) 2>/dev/null; do unknown=$((unknown - 2)); done
# The namespace's first process sets the id its generation gets.
unshare -pf --mount-proc bash -c 'echo "$1" > /proc/sys/kernel/ns_last_pid; "$2" "$3" & wait $!' _ "$unknown" \
  "$GENERATOR" "$folder" > "$WORK/namespace.txt" 2>&1 &
generation=$!
for _ in $(seq 600); do work_folders "$WORK/namespace" > /dev/null && break; sleep 0.1; done
at_work=$(work_folders "$WORK/namespace")
if [ -z "$at_work" ]; then
  fail "the generation in another namespace made no work folder: $(cat "$WORK/namespace.txt")"
else
  "$GENERATOR" --check "$folder" > "$WORK/check.txt" || fail "the check during the generation: $(cat "$WORK/check.txt")"
  [ -d "$at_work" ] || fail "a check took away the work folder of a generation in another namespace"
fi
wait "$generation"
code=$?
[ $code -eq 0 ] || fail "the generation in another namespace ended with $code: $(cat "$WORK/namespace.txt")"
"$GENERATOR" --check "$folder" > /dev/null || fail "the folder made in another namespace is not complete"

# A data folder that is a btrfs subvolume (its parent's mount, a device of its own) with a damaged stamp is made
# again from within, its users' files byte for byte.
if ! command -v mkfs.btrfs > /dev/null; then
  skip "a btrfs subvolume: no mkfs.btrfs here (Debian package btrfs-progs)"
else
  truncate -s 256M "$WORK/btrfs.img"
  mkfs.btrfs -q "$WORK/btrfs.img" > /dev/null
  mkdir -p "$WORK/btrfs"
  unshare -m --propagation private bash -c '
    set -e
    mount -o loop "$1/btrfs.img" "$1/btrfs" 2> "$1/mount.txt" || exit 77
    mkdir -p "$1/btrfs/share/Hexbrook"
    btrfs -q subvolume create "$1/btrfs/share/Hexbrook/PelmoraTest" > /dev/null
    folder=$1/btrfs/share/Hexbrook/PelmoraTest
    cp -a "$3/." "$folder/"
    head -c 100000 /dev/urandom > "$folder/ResourceFiles/TimeLine"
    users=$(md5sum "$folder/ResourceFiles/TimeLine")
    printf "damaged" > "$folder/generator.stamp"
    "$2" "$folder" > "$1/btrfs.txt" 2>&1 || { echo "the generation ended with $?: $(cat "$1/btrfs.txt")"; exit 1; }
    "$2" --check "$folder" > /dev/null || { echo "the subvolume is not complete"; exit 1; }
    [ "$(md5sum "$folder/ResourceFiles/TimeLine")" = "$users" ] || { echo "the users file changed"; exit 1; }
    ! compgen -G "$1/btrfs/share/Hexbrook/.PelmoraTest.partial-*" > /dev/null && ! compgen -G "$folder/.PelmoraTest.partial-*" > /dev/null ||
      { echo "a work folder was left"; exit 1; }
    umount "$1/btrfs"' _ "$WORK" "$GENERATOR" "$PELMORA_GENERATED_DATA" > "$WORK/btrfs-test.txt" 2>&1
  case $? in
    0) ;;
    77) skip "a btrfs subvolume: no loop device to mount one here: $(cat "$WORK/mount.txt")" ;;
    *) fail "a btrfs subvolume data folder: $(cat "$WORK/btrfs-test.txt")" ;;
  esac
fi

# A disk with 13 MB free: refused before the work, in seconds, naming the room in MB; nothing in it changes.
mkdir -p "$WORK/small"
unshare -m --propagation private bash -c '
  mount -t tmpfs -o size=13m none "$1/small" || exit 77
  folder=$1/small/PelmoraTest
  mkdir -p "$folder/ResourceFiles"
  printf "the users" > "$folder/ResourceFiles/UsersFile"
  printf "damaged" > "$folder/generator.stamp"
  before=$(cd "$folder" && find . -exec stat -c "%n %s %Y" {} + | sort)
  started=$(date +%s%N)
  "$2" "$folder" > "$1/small.txt" 2>&1
  code=$?
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  [ $code -eq 1 ] || { echo "ended with $code: $(cat "$1/small.txt")"; exit 1; }
  [ $took -lt 5000 ] || { echo "took $took ms"; exit 1; }
  grep -qE "^pelmora-data: cannot make $folder: the generation needs [0-9]+ MB of room on the disk of $1/small(/PelmoraTest)?, which has 1[0-3] MB free \(No space left on device\); nothing was changed$" "$1/small.txt" ||
    { echo "said: $(cat "$1/small.txt")"; exit 1; }
  [ "$(cd "$folder" && find . -exec stat -c "%n %s %Y" {} + | sort)" = "$before" ] || { echo "the folder changed"; exit 1; }
  [ "$(ls -A "$1/small")" = PelmoraTest ] || { echo "left beside it: $(ls -A "$1/small")"; exit 1; }' _ "$WORK" "$GENERATOR" \
  > "$WORK/room-test.txt" 2>&1
case $? in
  0) ;;
  77) skip "a disk without room: no tmpfs could be mounted here" ;;
  *) fail "a disk without room: $(cat "$WORK/room-test.txt")" ;;
esac

[ $status -eq 0 ] && echo "data command: all checks passed"
exit $status
