#!/usr/bin/env bash
# Installs every Debian package the build, the program, the data generator and the tests need.
# Quick when everything is already there: apt is only asked when a package is missing.
#   setup.sh [further packages, for a script that needs more than the build]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  freeglut3-dev libglu1-mesa-dev libgl-dev
  libopenal-dev libopenal1 libasound2-plugins alsa-utils
  libvorbis-dev zlib1g-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick
  libcairo2-dev libfluidsynth-dev fluidr3mono-gm-soundfont flite1-dev lilypond-fonts
  "$@"
)

# One question to dpkg for all of them: a process per package took seconds on a busy machine.
declare -A installed=()
while read -r name state; do
  if [ "$state" = installed ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
