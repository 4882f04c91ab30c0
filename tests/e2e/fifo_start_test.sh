#!/usr/bin/env bash
# A FIFO in place of a picture pack or a sound clip that start-up reads ends the program at once with the
# reader's stop, the log naming the file and why, instead of holding the loading for ever.
set -u
source "$PELMORA_RIG"
status=0
fail() { echo "FAIL: $*"; status=1; }

if [ ! -d "${PELMORA_GENERATED_DATA:-}/images.prod" ]; then
  echo "FAIL: no generated data folder (build the target pelmora_generated_data)"
  exit 1
fi

# The rig's folder of that name becomes one of its own, of links to the generated files.
own_folder() {
  local folder=$RIG_DATA/$1 generated
  generated=$(readlink -f "$folder")
  rm "$folder"
  mkdir "$folder"
  ln -s "$generated"/* "$folder"/
}

# folder file stop: the file, replaced by a FIFO, ends the program with the stop, at most 249 being the exit code.
check_fifo() {
  local folder=$1 file=$2 stop=$3
  rig_start mic || { fail "no rig"; return; }
  own_folder "$folder"
  rm "$RIG_DATA/$folder/$file"
  mkfifo "$RIG_DATA/$folder/$file"
  timeout "$RIG_DEADLINE" "$PELMORA_BIN" 2>"$RIG/stderr.txt"
  local code=$?
  [ "$code" -eq $((stop % 250)) ] || fail "$file as a FIFO: exit code $code, not $((stop % 250)) (124: it waited)"
  local line
  line=$(tail -n 1 "$RIG_DATA/ResourceFiles/debug.txt" 2>/dev/null | tr -d '\r')
  [[ "$line" == *"stopNumber=$stop errorHint=0 "*"/$file: not a regular file" ]] ||
    fail "$file as a FIFO: the log's last line is \"$line\""
  rig_stop
}

check_fifo images.prod Images8 4253
check_fifo images.prod Images9 4253
check_fifo sounds ChordA.ogg 4023
check_fifo sounds CountNumClick.wav 4005

[ $status -eq 0 ] && echo "FIFO start: all checks passed"
exit $status
