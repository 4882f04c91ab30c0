#!/usr/bin/env bash
# Sets up, builds, prepares the data folder when it is missing, incomplete or from an older generator,
# and starts the program (under a virtual display when there is no display, with a silent virtual
# microphone when there is no capture device).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
source tools/run_support.sh

data_root=${XDG_DATA_HOME:-$HOME/.local/share}
prepare_data_folder build/tools/pelmora-data "$data_root/Hexbrook/PelmoraTest"

sound_settings=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-sound.XXXXXX")
trap 'rm -rf "$sound_settings"' EXIT
offer_silent_microphone "$sound_settings"

if [ -n "${DISPLAY:-}" ]; then
  build/pelmora "$@"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" build/pelmora "$@"
fi
