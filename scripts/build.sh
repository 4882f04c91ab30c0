#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), with the tests: everything, or only the targets
# named after --target.
#   build.sh [folder] [cmake options...] [--target target...]
# The start, test and benchmark commands all build build/ through here, in one build type with one set of
# flags, so that none of them rebuilds what another built.
set -euo pipefail
cd "$(dirname "$0")/.."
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
# Ninja finds nothing to do in a fraction of a second where make took seconds (a start after the first builds
# nothing). A folder configured before keeps the generator it was made with.
generator=()
[ -f "$folder/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "${options[@]}" >/dev/null
cmake --build "$folder" -j "$(nproc)" "${targets[@]}"
