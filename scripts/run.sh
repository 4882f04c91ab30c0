#!/usr/bin/env bash
# Sets up, builds, prepares the data folder when it is absent, and starts the program
# (under a virtual display when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build

data_root=${XDG_DATA_HOME:-$HOME/.local/share}
data_folder=$data_root/Hexbrook/PelmoraTest
if [ ! -d "$data_folder" ]; then
  if [ -x build/tools/pelmora-data ]; then
    build/tools/pelmora-data "$data_folder"
  else
    mkdir -p "$data_folder/ResourceFiles"
  fi
fi

# Without any sound card the sound library is given its silent output, so that the program can start
# (it then says that it cannot continue without a microphone).
if [ -z "${ALSOFT_CONF:-}" ] && ! aplay -l 2>/dev/null | grep -q '^card'; then
  echo "No sound card found: the program starts with a silent sound output." >&2
  silent_conf=$(mktemp "${TMPDIR:-/tmp}/pelmora-alsoft.XXXXXX")
  printf '[general]\ndrivers = null\n' > "$silent_conf"
  export ALSOFT_CONF=$silent_conf
fi

if [ -n "${DISPLAY:-}" ]; then
  exec build/pelmora "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/pelmora "$@"
fi
