#!/usr/bin/env bash
# The generator's command, the real one, on what a data folder meets: the check takes away what stopped runs left,
# never a folder of the user's by a work folder's name, and refuses an empty name and a folder of the user's own; a
# folder it cannot read is said to be one; a killed generation's helpers keep none of its locks; two generations of
# one folder take turns, one of them in another process namespace, on a disk that tells no size, and the first
# keeps its work folder through a check; a btrfs subvolume is made again; a disk without room, also counted in its
# large blocks, is named before the work. The cases that need root, mounts or btrfs say so and are left out where
# the machine has none of them.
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

# Folders of the user's own named like work folders, beside a data folder and inside it.
users_namesakes() {
  mkdir -p "$1/../.PelmoraTest.partial-mine" "$1/.PelmoraTest.partial-Backup2024/ResourceFiles"
  printf 'mine' > "$1/../.PelmoraTest.partial-mine/notes.txt"
  printf 'the users of 2024' > "$1/.PelmoraTest.partial-Backup2024/ResourceFiles/UsersFile"
  cp -a "$1/sounds" "$1/.PelmoraTest.partial-Backup2024/"
}
namesakes_listing() { listing "$1/../.PelmoraTest.partial-mine" && listing "$1/.PelmoraTest.partial-Backup2024"; }

# What stopped runs left (a work folder beside, one inside, the mark) goes with the check of a complete folder; the
# user's folders by such names stay byte for byte.
folder=$WORK/left/PelmoraTest
complete_folder "$folder"
users_namesakes "$folder"
namesakes=$(namesakes_listing "$folder")
mkdir -p "$WORK/left/.PelmoraTest.partial-31999/sounds" "$folder/.PelmoraTest.partial-aB3dE9/sounds"
printf 'stopped' > "$folder/.pelmora-data.unfinished"
[ "$("$GENERATOR" --check "$folder")" = "the data folder is complete" ] || fail "a folder with leftovers is not complete"
[ "$(work_folders "$WORK/left")$(work_folders "$folder")" = "$WORK/left/.PelmoraTest.partial-mine$folder/.PelmoraTest.partial-Backup2024" ] ||
  fail "the check left work folders, or took the user's: $(ls -A "$WORK/left" "$folder")"
[ ! -e "$folder/.pelmora-data.unfinished" ] || fail "the check left the mark"
[ "$(cat "$folder/ResourceFiles/UsersFile")" = 'the users of this machine' ] || fail "the check changed the users' file"
[ "$(namesakes_listing "$folder")" = "$namesakes" ] || fail "the check changed the user's folders named like work folders"

# A folder the check cannot read is said to be one, with the system's reason, as every other state is.
unreadable=$WORK/unreadable/PelmoraTest
complete_folder "$unreadable"
chmod 0 "$unreadable"
as_user=()
# Root reads any folder: the check runs as another user, who may search the way to it.
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 0711 "$WORK"
fi
said=$("${as_user[@]}" "$GENERATOR" --check "$unreadable" 2> "$WORK/unreadable.err")
code=$?
[ $code -eq 1 ] && [ "$said" = "the data folder cannot be read (Permission denied)" ] ||
  fail "the check of a folder it cannot read ends with $code and says \"$said\": $(cat "$WORK/unreadable.err")"
chmod 0755 "$unreadable"

# A folder without a stamp whose ResourceFiles is a link to a disk not mounted now holds ResourceFiles: it is the
# generator's own, to be made again.
linked=$WORK/linked/PelmoraTest
mkdir -p "$linked/sounds"
ln -s /media/pelmora-no-such-disk/PelmoraUsers "$linked/ResourceFiles"
said=$("$GENERATOR" --check "$linked" 2>&1)
code=$?
[ $code -eq 1 ] && [ "$said" = "the data folder is incomplete (it has no stamp)" ] ||
  fail "a folder whose ResourceFiles leads nowhere: the check ends with $code: $said"

# A generation killed while its speech workers run (stopped here, as a hung one would be) leaves its locks to no
# one: the check right after takes its work folder away.
folder=$WORK/killed/PelmoraTest
complete_folder "$folder"
"$GENERATOR" "$folder" > "$WORK/killed.txt" 2>&1 &
generation=$!
workers=""
for _ in $(seq 1200); do
  workers=$(pgrep -P "$generation" | tr '\n' ' ')
  [ -n "$workers" ] && break
  sleep 0.05
done
# A worker's descriptors: one on the lock of the folder above the data folder or of the work folder's lock file.
holds_lock() { find "/proc/$1/fd" -lname "$WORK/killed" -o -lname '*/.pelmora-data.lock' 2> /dev/null | grep -q .; }
if [ -z "$workers" ]; then
  fail "the generation started no speech worker: $(cat "$WORK/killed.txt")"
else
  for worker in $workers; do
    for _ in $(seq 600); do holds_lock "$worker" || break; sleep 0.05; done
    ! holds_lock "$worker" || fail "the speech worker $worker holds a lock of the generation"
  done
  kill -STOP $workers
  kill -KILL "$generation"
  wait "$generation" 2> /dev/null
  "$GENERATOR" --check "$folder" > /dev/null || fail "the killed generation's folder is not complete"
  [ -z "$(work_folders "$WORK/killed")$(work_folders "$folder")" ] ||
    fail "the check left the killed generation's work folder: its speech workers hold its locks"
  kill -KILL $workers
fi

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

# Two generations of one folder on a disk that tells no size (a ramfs), the first in another process namespace (a
# container sharing the folder), whose process id names no process here: a check meanwhile leaves its work folder;
# the second says that it waits, makes no work folder while the first works, then does its own work. Both end
# whole, the users' files and the user's folders named like work folders byte for byte.
mkdir -p "$WORK/namespace"
unshare -m --propagation private bash -c '
  WORK=$1 GENERATOR=$2 GENERATED=$3
  mount -t ramfs none "$WORK/namespace" 2> "$WORK/mount.txt" || exit 77
  folder=$WORK/namespace/PelmoraTest
  mkdir -p "$folder"
  cp -a "$GENERATED/." "$folder/"
  head -c 100000 /dev/urandom > "$folder/ResourceFiles/TimeLine"
  mkdir -p "$WORK/namespace/.PelmoraTest.partial-mine" "$folder/.PelmoraTest.partial-Backup2024/ResourceFiles"
  printf mine > "$WORK/namespace/.PelmoraTest.partial-mine/notes.txt"
  printf "the users of 2024" > "$folder/.PelmoraTest.partial-Backup2024/ResourceFiles/UsersFile"
  listing() { (cd "$1" && find . -exec stat -c "%n %s %Y" {} + | sort && find . -type f -exec md5sum {} + | sort); }
  users() { md5sum "$folder/ResourceFiles/TimeLine"; listing "$WORK/namespace/.PelmoraTest.partial-mine"; listing "$folder/.PelmoraTest.partial-Backup2024"; }
  before=$(users)
  # Work folders of the generator: letters only after the mark.
  runs_work() { compgen -G "$WORK/namespace/.PelmoraTest.partial-*" | grep -Ev "partial-mine$"; compgen -G "$folder/.PelmoraTest.partial-*" | grep -Ev "partial-Backup2024$"; }
  unknown=32000
  while kill -0 "$unknown" 2>/dev/null || kill -0 $((unknown + 1)) 2>/dev/null; do unknown=$((unknown - 2)); done
  # The namespace'"'"'s first process sets the id its generation gets.
  unshare -pf --mount-proc bash -c '"'"'echo "$1" > /proc/sys/kernel/ns_last_pid; "$2" "$3" & wait $!'"'"' _ "$unknown" \
    "$GENERATOR" "$folder" > "$WORK/first.txt" 2>&1 &
  first=$!
  for _ in $(seq 600); do [ -n "$(runs_work)" ] && break; sleep 0.1; done
  at_work=$(runs_work)
  [ -n "$at_work" ] || { echo "the generation in another namespace made no work folder: $(cat "$WORK/first.txt")"; exit 1; }
  "$GENERATOR" --check "$folder" > "$WORK/check.txt" || { echo "the check during the generation: $(cat "$WORK/check.txt")"; exit 1; }
  [ -d "$at_work" ] || { echo "a check took away the work folder of a generation in another namespace"; exit 1; }
  "$GENERATOR" "$folder" > "$WORK/second.txt" 2>&1 &
  second=$!
  for _ in $(seq 600); do grep -q "^waiting for the generation already at work on $folder\$" "$WORK/second.txt" && break; sleep 0.1; done
  grep -q "^waiting for the generation already at work on $folder\$" "$WORK/second.txt" ||
    { echo "the second generation does not say that it waits: $(cat "$WORK/second.txt")"; exit 1; }
  most=0
  while kill -0 "$first" 2> /dev/null; do
    count=$(runs_work | wc -l)
    [ "$count" -gt "$most" ] && most=$count
    sleep 0.05
  done
  wait "$first" || { echo "the first generation ended with $?: $(cat "$WORK/first.txt")"; exit 1; }
  wait "$second" || { echo "the second generation ended with $?: $(cat "$WORK/second.txt")"; exit 1; }
  [ "$most" -le 1 ] || { echo "$most work folders at once"; exit 1; }
  "$GENERATOR" --check "$folder" > "$WORK/check.txt" || { echo "the folder is not complete: $(cat "$WORK/check.txt")"; exit 1; }
  [ "$(users)" = "$before" ] || { echo "the users'"'"' files or folders changed"; exit 1; }
  [ -z "$(runs_work)" ] || { echo "a work folder was left: $(runs_work)"; exit 1; }
  umount "$WORK/namespace"' _ "$WORK" "$GENERATOR" "$PELMORA_GENERATED_DATA" > "$WORK/namespace-test.txt" 2>&1
case $? in
  0) ;;
  77) skip "two generations on a ramfs: none could be mounted here: $(cat "$WORK/mount.txt")" ;;
  *) fail "two generations of one folder: $(cat "$WORK/namespace-test.txt")" ;;
esac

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

# Run in a mount namespace where the disk is mounted: a data folder with a damaged stamp on it is refused before the
# work, within 5 s, with the room said as the pattern says; nothing in it or beside it changes.
refused_for_room() {  # disk generator pattern-of-the-room-said what-lies-beside
  local folder=$1/PelmoraTest before started code took
  mkdir -p "$folder/ResourceFiles"
  printf "the users" > "$folder/ResourceFiles/UsersFile"
  printf "damaged" > "$folder/generator.stamp"
  before=$(cd "$folder" && find . -exec stat -c "%n %s %Y" {} + | sort)
  started=$(date +%s%N)
  "$2" "$folder" > "$1.txt" 2>&1
  code=$?
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  [ $code -eq 1 ] || { echo "ended with $code: $(cat "$1.txt")"; return 1; }
  [ $took -lt 5000 ] || { echo "took $took ms"; return 1; }
  grep -qE "^pelmora-data: cannot make $folder: the generation needs [0-9]+ MiB of room on the disk of $1(/PelmoraTest)?, $3 \(No space left on device\); nothing was changed\$" "$1.txt" ||
    { echo "said: $(cat "$1.txt")"; return 1; }
  [ "$(cd "$folder" && find . -exec stat -c "%n %s %Y" {} + | sort)" = "$before" ] || { echo "the folder changed"; return 1; }
  [ "$(ls -A "$1" | tr "\n" " ")" = "$4" ] || { echo "left beside it: $(ls -A "$1")"; return 1; }
}

# A disk with 13 MiB free.
mkdir -p "$WORK/small"
unshare -m --propagation private bash -c "$(declare -f refused_for_room)"'
  mount -t tmpfs -o size=13m none "$1/small" || exit 77
  refused_for_room "$1/small" "$2" "which has 1[0-3] MiB free" "PelmoraTest "' _ "$WORK" "$GENERATOR" \
  > "$WORK/room-test.txt" 2>&1
case $? in
  0) ;;
  77) skip "a disk without room: no tmpfs could be mounted here" ;;
  *) fail "a disk without room: $(cat "$WORK/room-test.txt")" ;;
esac

# ext4 with clusters of 64 KiB, where every file takes at least one, and 36 MiB free: the folder takes about 45 MiB
# there. The line names the blocks.
if ! command -v mkfs.ext4 > /dev/null; then
  skip "ext4 with large clusters: no mkfs.ext4 here (Debian package e2fsprogs)"
else
  truncate -s 96M "$WORK/clusters.img"
  mkfs.ext4 -q -F -O bigalloc -C 65536 "$WORK/clusters.img" > /dev/null 2>&1
  mkdir -p "$WORK/clusters"
  unshare -m --propagation private bash -c "$(declare -f refused_for_room)"'
    mount -o loop "$1/clusters.img" "$1/clusters" 2> "$1/mount.txt" || exit 77
    free=$(df -B1 --output=avail "$1/clusters" | tail -n 1)
    fallocate -l $((free - (36 << 20))) "$1/clusters/filler"
    refused_for_room "$1/clusters" "$2" "its files taking whole blocks of 64 KiB, which has 3[56] MiB free" \
      "PelmoraTest filler lost+found "' _ "$WORK" "$GENERATOR" > "$WORK/clusters-test.txt" 2>&1
  case $? in
    0) ;;
    77) skip "ext4 with large clusters: no loop device to mount one here: $(cat "$WORK/mount.txt")" ;;
    *) fail "ext4 with clusters of 64 KiB: $(cat "$WORK/clusters-test.txt")" ;;
  esac
fi

[ $status -eq 0 ] && echo "data command: all checks passed"
exit $status
