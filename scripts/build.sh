#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), with the tests: everything, or only the targets
# named after --target.
#   build.sh [folder] [cmake options...] [--target target...]
# The start, test and benchmark commands all build build/ through here, in one build type with one set of
# flags, so that none of them rebuilds what another built.
set -euo pipefail
# The real path, also for a checkout reached through a symbolic link: the build folder's cache holds the real
# one, and a build configured once through each path would be configured and built twice.
cd -P "$(dirname "$0")/.."
folder=${1:-build}
shift || true
options=()
while [ $# -gt 0 ] && [ "$1" != --target ]; do
  options+=("$1")
  shift
done
targets=("$@")

# No debug information: it doubled the compile time of a test file and the link time of every program (a test's
# failure names its file and line all the same; the sanitizer build keeps line tables for its reports).
flags="-O2 -DNDEBUG"
settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "${options[@]}")

# True when the folder was configured from these sources with every setting given: configuring it again would
# change nothing and take a second. The build tool configures again by itself when a CMakeLists.txt changed.
configured_with() {
  local cache=$folder/CMakeCache.txt line key setting name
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
if ! configured_with "${settings[@]}"; then
  generator=()
  [ -f "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
  cmake -S . -B "$folder" "${generator[@]}" "${settings[@]}" >/dev/null
fi
cmake --build "$folder" -j "$(nproc)" "${targets[@]}"
