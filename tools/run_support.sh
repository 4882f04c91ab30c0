#!/usr/bin/env bash
# What scripts/run.sh does before it starts the program, as functions to source:
#   prepare_data_folder GENERATOR FOLDER  makes the data folder when it is missing, incomplete or made by
#                                         another version of the generator; ResourceFiles/ (the users'
#                                         own files) stays as it is.
#   show_build_progress LOG               reads a build's output: every line goes to LOG, and the steps done of
#                                         all, as the build tool counts them, to standard output: one line
#                                         rewritten on a terminal, otherwise a line at about every fifth.
#   configure_build_folder FOLDER SETTINGS...
#                                         configures the build folder with the cmake settings (-DNAME=VALUE)
#                                         unless it was configured from these sources (the current folder) with
#                                         each of them already; a new folder is made for Ninja.
#   offer_silent_microphone WORKDIR       on a machine without any capture device, gives the program a
#                                         silent virtual microphone through configuration files of its
#                                         own in WORKDIR (the user's ~/.asoundrc and ~/.alsoftrc stay as
#                                         they are); with a capture device, or when the sound library's
#                                         configuration is set by hand (ALSOFT_CONF, ALSOFT_DRIVERS), it
#                                         changes nothing.

prepare_data_folder() {
  local generator=$1 folder=$2 reason
  if reason=$("$generator" --check "$folder"); then
    return 0
  fi
  echo "Preparing the data folder $folder: $reason."
  "$generator" "$folder"
}

# Ninja counts "[done/all]" and make "[ percent%]" at the head of each step's line. A first build takes a minute
# on eight cores and several on two: without a sign of life it looks hung.
show_build_progress() {
  local log=$1 line done total fifth shown=0 terminal=0 started=$SECONDS progress=""
  [ -t 1 ] && terminal=1
  exec {log_fd}>"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >&"$log_fd"
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
      progress="$done of $total steps"
    elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      done=${BASH_REMATCH[1]} total=100
      progress="$done% of the steps"
    else
      continue
    fi
    if [ $terminal -eq 1 ]; then
      printf '\r   %s, %d s\033[K' "$progress" $((SECONDS - started))
      continue
    fi
    [ "$total" -gt 0 ] || continue
    fifth=$((5 * done / total))
    if [ "$fifth" -gt "$shown" ] && [ "$done" -lt "$total" ]; then
      echo "   $progress, $((SECONDS - started)) s"
      shown=$fifth
    fi
  done
  [ $terminal -eq 1 ] && [ -n "$progress" ] && printf '\r\033[K'
  exec {log_fd}>&-
  return 0
}

# True when the folder was configured from these sources with every setting given: configuring it again would
# change nothing and take a second. The build tool configures again by itself when a CMakeLists.txt changed.
configured_with() {
  local folder=$1 cache=$1/CMakeCache.txt line key setting name
  shift
  [ -f "$cache" ] && { [ -f "$folder/build.ninja" ] || [ -f "$folder/Makefile" ]; } || return 1
  declare -A cached=()
  while IFS= read -r line; do
    case $line in '' | '#'* | '//'*) continue ;; esac
    key=${line%%=*}
    cached[${key%%:*}]=${line#*=}
  done <"$cache"
  [ "${cached[CMAKE_HOME_DIRECTORY]:-}" = "$PWD" ] || return 1
  for setting in "$@"; do
    [[ $setting == -D*=* ]] || return 1
    setting=${setting#-D}
    name=${setting%%=*}
    [ "${cached[${name%%:*}]-unset}" = "${setting#*=}" ] || return 1
  done
}

# Ninja finds nothing to do in a fraction of a second where make took seconds (a start after the first builds
# nothing). A folder configured before keeps the generator it was made with.
configure_build_folder() {
  local folder=$1 generator=()
  configured_with "$@" && return 0
  [ -f "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$folder" "${generator[@]}" "${@:2}" >/dev/null
}

# A sound server (PulseAudio or PipeWire) always offers a source to record from; without one, the sound
# library opens ALSA's capture devices.
has_capture_device() {
  local runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
  if [ -n "${PULSE_SERVER:-}" ] || [ -S "$runtime/pulse/native" ] || [ -S "$runtime/pipewire-0" ]; then
    return 0
  fi
  arecord -l 2>/dev/null | grep -q '^card'
}

has_playback_device() {
  aplay -l 2>/dev/null | grep -q '^card'
}

offer_silent_microphone() {
  local workdir=$1
  [ -n "${ALSOFT_CONF:-}" ] || [ -n "${ALSOFT_DRIVERS:-}" ] && return 0
  command -v arecord > /dev/null || return 0  # without alsa-utils the devices cannot be told
  has_capture_device && return 0
  # ALSA reads its own configuration first, then this file, which adds one device: a capture that
  # reads silence from /dev/zero in time with ALSA's null device.
  cat > "$workdir/asound.conf" <<'ASOUND'
pcm.pelmora_silent_microphone {
  type file
  slave.pcm "null"
  file "/dev/null"
  infile "/dev/zero"
  format "raw"
}
ASOUND
  # The sound library plays as it would, or to its own silent output without any sound card, and
  # records from that device.
  local drivers=alsa
  if ! has_playback_device; then
    drivers=null,alsa
    echo "No sound card found: the program plays to a silent output."
  fi
  printf '[general]\ndrivers = %s\n[alsa]\ncapture = pelmora_silent_microphone\n' "$drivers" > "$workdir/alsoft.conf"
  export ALSA_CONFIG_PATH="${ALSA_CONFIG_PATH:-/usr/share/alsa/alsa.conf}:$workdir/asound.conf"
  export ALSOFT_CONF=$workdir/alsoft.conf
  echo "No microphone found: the program listens to a silent virtual microphone (it can be used with speakers alone)."
}
