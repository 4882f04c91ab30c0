#!/usr/bin/env bash
# What scripts/run.sh does before it starts the program, as functions to source:
#   prepare_data_folder GENERATOR FOLDER  makes the data folder when it is missing, incomplete or made by
#                                         another version of the generator; ResourceFiles/ (the users'
#                                         own files) stays as it is. A folder that is no data folder (the
#                                         generator's check says so, with exit code 3) is left as it is, and
#                                         it fails.
#   show_build_progress LOG               reads a build's output: every line goes to LOG, and the steps done of
#                                         all, as the build tool counts them, to standard output: one line
#                                         rewritten on a terminal, otherwise a line at about every fifth; the
#                                         configuration's own lines ("== ...") show as they come. CMake's own
#                                         steps and counts with nothing done yet do not show.
#   configure_build_folder FOLDER SETTINGS...
#                                         configures the build folder with the cmake settings (-DNAME=VALUE),
#                                         saying so in a line "== ...", unless it was configured in that folder
#                                         from these sources (the current folder, by whichever path) with each
#                                         of them already; a new folder is made for Ninja. A folder configured
#                                         elsewhere (a moved or copied checkout) or from sources no longer there
#                                         loses CMake's state (CMakeCache.txt, CMakeFiles/) and is configured
#                                         afresh; the rest of it stays. The build folder of another checkout
#                                         still there (shared through a link) is left as it is: the line says
#                                         what to do, and it fails.
#   own_build_folder FOLDER               fails when FOLDER is the build folder of another checkout still there,
#                                         with a line "== ..." that says what to do; true for any other folder.
#   program_data_folder                   prints the folder the program keeps its data in, worked out as the
#                                         program does; when there is none, says why on standard error and
#                                         fails.
#   offer_silent_microphone WORKDIR       on a machine without any capture device, gives the program a
#                                         silent virtual microphone through configuration files of its
#                                         own in WORKDIR (the user's ~/.asoundrc and ~/.alsoftrc stay as
#                                         they are); with a capture device, or when the sound library's
#                                         configuration is set by hand (ALSOFT_CONF, ALSOFT_DRIVERS), it
#                                         changes nothing.

prepare_data_folder() {
  local generator=$1 folder=$2 reason checked=0 generation status=0 stop
  reason=$("$generator" --check "$folder") || checked=$?
  [ $checked -eq 0 ] && return 0
  # 3: a folder the generator did not make (a mistyped path to the user's own files), which it would refuse to
  # replace. The check has said why on standard error: a line of ours before it would only muddle it.
  [ $checked -eq 3 ] && return 1
  echo "Preparing the data folder $folder: $reason."
  # A signal that ends the command ends the generation too, which then takes its work folder away: in the
  # foreground the shell would only hear it once the generation is done. Ctrl-C reaches both at once.
  "$generator" "$folder" &
  generation=$!
  # The generation may be gone already (Ctrl-C reached it first): a failed kill must not end a command that runs
  # under `set -e`.
  for stop in INT TERM HUP QUIT; do
    trap "kill -$stop $generation 2>/dev/null || true" "$stop"
  done
  # The shell's own words for a generation that a signal ended ("line 41: 1234 Killed ...") stay unsaid: the
  # line below says it. A signal ends the wait, not the generation: it is waited for until it is gone.
  { wait "$generation" || status=$?; } 2>/dev/null
  while kill -0 "$generation" 2>/dev/null; do
    status=0
    { wait "$generation" || status=$?; } 2>/dev/null
  done
  trap - INT TERM HUP QUIT
  if [ "$status" -gt 128 ]; then
    # On a terminal the generator's bar is a line without its end.
    [ -t 1 ] && echo
    echo "The generation was stopped by SIG$(kill -l "$status") before it finished: the next start prepares the data folder again."
  fi
  return "$status"
}

# Ninja counts "[done/all]" and make "[ percent%]" at the head of each step's line. A first build takes a minute
# on eight cores and several on two: without a sign of life it looks hung.
show_build_progress() {
  local log=$1 line done total of fifth shown=0 terminal=0 started=$SECONDS progress=""
  [ -t 1 ] && terminal=1
  exec {log_fd}>"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >&"$log_fd"
    # The configuration's own lines say why no step is done yet: on a terminal they go above the progress line.
    if [[ $line == '== '* ]]; then
      [ $terminal -eq 1 ] && printf '\r\033[K'
      echo "   ${line#== }"
      continue
    fi
    # CMake's own steps (its check of the globbed folders, its re-run) come before the build's and are counted
    # apart: they read "0 of 2 steps" at every start. A count with nothing done says nothing either.
    [[ $line =~ ^\[[0-9]+/[0-9]+\]\ (Re-checking\ globbed\ directories|Re-running\ CMake) ]] && continue
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      done=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]} of=" of $total steps"
    elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      done=${BASH_REMATCH[1]} total=100 of="% of the steps"
    else
      continue
    fi
    [ "$done" -gt 0 ] || continue
    progress=$done$of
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

# True when the folder was configured where it is, from these sources, with every setting given: configuring it
# again would change nothing and take a second. CMake keeps the paths it was given (a checkout reached
# through a symbolic link is named by the link's path for good), so folders are compared by identity. The
# build tool configures again by itself when a CMakeLists.txt changed.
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
  [ -n "${cached[CMAKE_HOME_DIRECTORY]:-}" ] && [ "${cached[CMAKE_HOME_DIRECTORY]}" -ef . ] || return 1
  [ "${cached[CMAKE_CACHEFILE_DIR]:-$folder}" -ef "$folder" ] || return 1
  for setting in "$@"; do
    [[ $setting == -D*=* ]] || return 1
    setting=${setting#-D}
    name=${setting%%=*}
    [ "${cached[${name%%:*}]-unset}" = "${setting#*=}" ] || return 1
  done
}

# One entry's value in a CMake cache (lines NAME:TYPE=VALUE); empty when it has none.
cache_entry() {
  sed -n "s/^$2:[^=]*=//p" "$1" | head -n 1
}

# The very folder that another checkout, still there, configured: one both reach (a link to a folder outside,
# copied with the checkout). Starting it afresh would take the other checkout's build away, and a log written
# there would be the other checkout's.
own_build_folder() {
  local folder=${1%/} cache=${1%/}/CMakeCache.txt made sources remedy="give this checkout a build folder of its own"
  [ -f "$cache" ] || return 0
  made=$(cache_entry "$cache" CMAKE_CACHEFILE_DIR)
  sources=$(cache_entry "$cache" CMAKE_HOME_DIRECTORY)
  # Configured in this folder, from sources elsewhere that are still there.
  { [ -z "$made" ] || [ "$made" -ef "$folder" ]; } && [ -n "$sources" ] && ! [ "$sources" -ef . ] &&
    [ -d "$sources" ] || return 0
  [ -L "$folder" ] && remedy="remove the link $folder (to $(readlink "$folder")) and start again, for a build folder of this checkout's own"
  echo "== $folder/ is the build folder of the checkout $sources, which still uses it: $remedy"
  return 1
}

# Ninja finds nothing to do in a fraction of a second where make took seconds (a start after the first builds
# nothing). A folder configured before keeps the generator it was made with. The first configuration takes
# 6-7 s on a quiet machine, more on a busy one, before the build shows any step: the line says so.
configure_build_folder() {
  local folder=${1%/} cache=$1/CMakeCache.txt made="" sources="" moved=0 elsewhere=0 generator=()
  configured_with "$@" && return 0
  own_build_folder "$folder" || return 1
  if [ -f "$cache" ]; then
    made=$(cache_entry "$cache" CMAKE_CACHEFILE_DIR)
    sources=$(cache_entry "$cache" CMAKE_HOME_DIRECTORY)
  fi
  # Configured in another folder than this one, or from other sources than these.
  [ -n "$made" ] && ! [ "$made" -ef "$folder" ] && moved=1
  [ -n "$sources" ] && ! [ "$sources" -ef . ] && elsewhere=1
  if [ ! -f "$cache" ]; then
    generator=(-G Ninja)
    echo "== configuring $folder/ for the first time: some seconds before the build starts"
  elif [ $moved -eq 1 ] || [ $elsewhere -eq 1 ]; then
    # CMake refuses a cache made in another folder or from other sources, and the build files name the old paths.
    # Only CMake's state goes: the folder also holds logs that may be open and the generated data folder.
    generator=(-G "$(cache_entry "$cache" CMAKE_GENERATOR)")
    [ -n "${generator[1]}" ] || generator=(-G Ninja)
    if [ $moved -eq 1 ]; then
      echo "== starting $folder/ afresh: it was configured as $made, in a checkout since moved or copied"
    else
      echo "== starting $folder/ afresh: it was configured from $sources, which is no longer there"
    fi
    rm -rf "$cache" "$folder/CMakeFiles"
  else
    echo "== configuring $folder/ again with the settings given"
  fi
  cmake -S . -B "$folder" "${generator[@]}" "${@:2}" >/dev/null
}

# The program's own order (platform/paths.cpp): an absolute XDG_DATA_HOME, else .local/share under an absolute
# HOME, else under the home folder the user database names; a relative value counts as none, as it would move
# with the working folder. Without any the program ends at once with exit code 7.
# What the program says of a variable that names no folder.
why_no_folder() {
  if [ -z "${!1+set}" ]; then
    echo "$1 is not set"
  elif [ -z "${!1}" ]; then
    echo "$1 is empty"
  else
    echo "$1 is relative (\"${!1}\")"
  fi
}

program_data_folder() {
  local root="" home=""
  if [[ ${XDG_DATA_HOME:-} == /* ]]; then
    root=$XDG_DATA_HOME
  elif [[ ${HOME:-} == /* ]]; then
    root=${HOME%/}/.local/share
  else
    IFS=: read -r _ _ _ _ _ home _ < <(getent passwd "$UID") || true
    [[ $home == /* ]] && root=${home%/}/.local/share
  fi
  if [ -z "$root" ]; then
    local database="no home folder"
    [ -n "$home" ] && database="a relative home folder (\"$home\")"
    echo "no folder for the program's data: $(why_no_folder XDG_DATA_HOME), $(why_no_folder HOME) and the user" \
      "database names $database for user $UID" >&2
    return 1
  fi
  echo "${root%/}/Hexbrook/PelmoraTest"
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
