#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), with the tests: everything, or only the targets
# named after --target.
#   build.sh [folder] [cmake options...] [--target target...]
# The start, test and benchmark commands all build build/ through here, in one build type with one set of
# flags, so that none of them rebuilds what another built.
set -euo pipefail
# The real path, also for a checkout reached through a symbolic link: the paths CMake writes are then the same
# whichever path the command was started by, and a build folder is not built twice.
cd -P "$(dirname "$0")/.."
source tools/run_support.sh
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

configure_build_folder "$folder" "${settings[@]}"
cmake --build "$folder" -j "$(nproc)" "${targets[@]}"
