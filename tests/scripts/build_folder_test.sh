#!/usr/bin/env bash
# The build script (scripts/build.sh) in a small tree of one C program that prints its source's path, with the
# real cmake and Ninja: a build folder configured by hand through a symbolic link to the checkout is not
# configured again at every build; a checkout moved or copied after building starts its build folder afresh,
# saying so in one line, keeps the folder's other files, and the program is built again from its new place; a
# build folder that a copied checkout shares with the original through a link is left to the original, with a
# line saying what to do (the start command says it once and writes nothing there), until the original is gone.
set -u
# The real path: the build script works from it, and the paths the program prints are compared with it.
WORK=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/pelmora-build-folder.XXXXXX")")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# A stand-in for cmake counts the configurations and hands every call to the real one.
real_cmake=$(command -v cmake)
mkdir -p "$WORK/bin"
cat > "$WORK/bin/cmake" <<STUB
#!/bin/sh
[ "\$1" = -S ] && echo configured >> "$WORK/configurations.txt"
exec "$real_cmake" "\$@"
STUB
chmod +x "$WORK/bin/cmake"

make_tree() {  # folder
  mkdir -p "$1/scripts" "$1/tools"
  cp "$PELMORA_SOURCE/scripts/build.sh" "$1/scripts/"
  cp "$PELMORA_SOURCE/tools/run_support.sh" "$1/tools/"
  printf 'cmake_minimum_required(VERSION 3.16)\nproject(where C)\nadd_executable(where where.c)\n' > "$1/CMakeLists.txt"
  printf '#include <stdio.h>\nint main(void) { puts(__FILE__); return 0; }\n' > "$1/where.c"
}

# Builds the tree's build/ through the script at the path given, its output in build.txt; fails when the
# build fails or configured another number of times than expected.
build_expecting() {  # script path, configurations expected, what [, build.sh's options]
  local script=$1 expected=$2 what=$3 configurations
  shift 3
  rm -f "$WORK/configurations.txt"
  PATH="$WORK/bin:$PATH" bash "$script" build "$@" > "$WORK/build.txt" 2>&1 ||
    { fail "$what: the build failed: $(cat "$WORK/build.txt")"; return; }
  configurations=$(cat "$WORK/configurations.txt" 2>/dev/null | wc -l)
  [ "$configurations" -eq "$expected" ] || fail "$what: configured $configurations times, not $expected"
}

# --- a build folder configured through a symbolic link ------------------------------------------------------
# CMake keeps the link's path in the cache for good, also when it is configured again from the real path.
make_tree "$WORK/linked"
ln -s "$WORK/linked" "$WORK/link"
(cd "$WORK/link" && "$real_cmake" -S . -B build -G Ninja > /dev/null) || fail "configuring through the link failed"
build_expecting "$WORK/link/scripts/build.sh" 1 "the build script's settings, through the link"
build_expecting "$WORK/linked/scripts/build.sh" 0 "a second build, from the real path"
build_expecting "$WORK/link/scripts/build.sh" 0 "a third build, through the link"
build_expecting "$WORK/linked/scripts/build.sh" 1 "a changed setting" -DWHERE_SETTING=1
[ "$("$WORK/linked/build/where")" -ef "$WORK/linked/where.c" ] || fail "the program built through the link does not run"

# --- a checkout moved, then copied, after building ----------------------------------------------------------
make_tree "$WORK/first"
build_expecting "$WORK/first/scripts/build.sh" 1 "the first build"
# What the start and test commands keep in build/ beside CMake's own files.
echo "the last build's output" > "$WORK/first/build/run-build.log"
mkdir -p "$WORK/first/build/generated-data" && touch "$WORK/first/build/generated-data/kept"
# The copy is made of the moved checkout once that is built again.
for c in "moved|first|mv" "copied|moved|cp -a"; do
  IFS='|' read -r tree before how <<<"$c"
  $how "$WORK/$before" "$WORK/$tree"
  build_expecting "$WORK/$tree/scripts/build.sh" 1 "the $tree checkout"
  [ "$(grep -c '^== ' "$WORK/build.txt")" -eq 1 ] &&
    grep -qx "== starting build/ afresh: it was configured as $WORK/$before/build, in a checkout since moved or copied" "$WORK/build.txt" ||
    fail "the $tree checkout does not say in one line that build/ starts afresh: $(cat "$WORK/build.txt")"
  [ "$("$WORK/$tree/build/where")" = "$WORK/$tree/where.c" ] ||
    fail "the $tree checkout's program was not built again from its new place: it says $("$WORK/$tree/build/where")"
  [ -f "$WORK/$tree/build/run-build.log" ] && [ -f "$WORK/$tree/build/generated-data/kept" ] ||
    fail "starting the $tree checkout's build/ afresh lost files that were not CMake's"
  build_expecting "$WORK/$tree/scripts/build.sh" 0 "the $tree checkout built again"
done
# The copy left the original's build folder as it was.
build_expecting "$WORK/moved/scripts/build.sh" 0 "the original checkout after the copy"
[ "$("$WORK/moved/build/where")" = "$WORK/moved/where.c" ] || fail "the copy changed the original's program"

# --- a build folder shared through a link, and sources no longer there ---------------------------------------
# A checkout whose build/ is a link to a folder outside, copied with cp -a: the copy's build folder is the
# original's. The copy's build fails with one line that says what to do, and the original's folder stays its own.
make_tree "$WORK/sharing"
mkdir -p "$WORK/shared-build"
ln -s "$WORK/shared-build" "$WORK/sharing/build"
build_expecting "$WORK/sharing/scripts/build.sh" 1 "the checkout with a linked build folder"
cp -a "$WORK/sharing" "$WORK/sharing-copy"
rm -f "$WORK/configurations.txt"
PATH="$WORK/bin:$PATH" bash "$WORK/sharing-copy/scripts/build.sh" build > "$WORK/build.txt" 2>&1
ended=$?
[ $ended -eq 1 ] && [ ! -s "$WORK/configurations.txt" ] || fail "the copy sharing a build folder ended with $ended, configured: $(cat "$WORK/build.txt")"
shared="== build/ is the build folder of the checkout $WORK/sharing, which still uses it: remove the link build (to $WORK/shared-build) and start again, for a build folder of this checkout's own"
[ "$(cat "$WORK/build.txt")" = "$shared" ] ||
  fail "the copy sharing a build folder does not say in one line what to do: $(cat "$WORK/build.txt")"
# The copy's start command says it once, as the end of its output, and writes nothing there: the log of the
# original's last start stays.
echo "the original's last build" > "$WORK/shared-build/run-build.log"
cp "$PELMORA_SOURCE/scripts/run.sh" "$WORK/sharing-copy/scripts/"
printf '#!/bin/sh\nexit 0\n' > "$WORK/sharing-copy/scripts/setup.sh"
rm -f "$WORK/configurations.txt"
env -i PATH="$WORK/bin:$PATH" HOME="$WORK/home" bash "$WORK/sharing-copy/scripts/run.sh" > "$WORK/run.txt" 2>&1
ended=$?
[ $ended -eq 1 ] && [ ! -s "$WORK/configurations.txt" ] ||
  fail "the copy's start command on a shared build folder ended with $ended, configured: $(cat "$WORK/run.txt")"
[ "$(grep -cF "${shared#== }" "$WORK/run.txt")" -eq 1 ] && [ "$(tail -n 1 "$WORK/run.txt")" = "$shared" ] &&
  ! grep -q FAILED "$WORK/run.txt" || fail "the copy's start command does not say once what to do: $(cat "$WORK/run.txt")"
[ "$(cat "$WORK/shared-build/run-build.log")" = "the original's last build" ] ||
  fail "the copy's start command wrote the original's build log: $(cat "$WORK/shared-build/run-build.log")"
build_expecting "$WORK/sharing/scripts/build.sh" 0 "the original checkout after its copy's build"
[ "$("$WORK/sharing/build/where")" = "$WORK/sharing/where.c" ] || fail "the copy's build changed the original's program"
# The original goes: its build folder, reached by the copy's link, is the copy's to start afresh.
rm -r "$WORK/sharing"
build_expecting "$WORK/sharing-copy/scripts/build.sh" 1 "the copy once the original is gone"
grep -q "^== starting build/ afresh: " "$WORK/build.txt" || fail "the copy's build folder did not start afresh: $(cat "$WORK/build.txt")"
[ "$("$WORK/sharing-copy/build/where")" = "$WORK/sharing-copy/where.c" ] || fail "the copy's program was not built from the copy"

[ $status -eq 0 ] && echo "build folder: all checks passed"
exit $status
