#!/usr/bin/env bash
# Builds the fuzz targets of the lesson-file readers with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for the given seconds. A finding fails the run and
# leaves its input in the work folder. Exits 77 (skipped) when there is no clang.
# usage: run_fuzz.sh <work folder> <seconds per target>
set -euo pipefail
work=${1:?usage: run_fuzz.sh <work folder> <seconds per target>}
seconds=${2:?usage: run_fuzz.sh <work folder> <seconds per target>}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
compiler=${PELMORA_FUZZ_CXX:-clang++}
if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "no $compiler: the fuzz targets are not built"
  exit 77
fi
mkdir -p "$work"

# The readers with what they use of the shell, the platform and the grid tables; the halt is the
# fuzz build's own, which returns to the target.
readers=(song_model pitch_arithmetic chord_labels lesson_text abc_reader abc_timing exercise_parts lesson_loading)
sources=("$root/shell/utilities.cpp" "$root/shell/globals.cpp" "$root/platform/paths.cpp" "$root/platform/files.cpp"
         "$root/grid/model/grid_tables.cpp" "$here/fuzz_support.cpp")
headers=("$root/notation/notation_stops.h" "$here/fuzz_support.h")
for unit in "${readers[@]}"; do
  sources+=("$root/notation/$unit.cpp")
  headers+=("$root/notation/$unit.h")
done
flags=(-std=c++20 -O1 -gline-tables-only -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")

# Each unit compiled once into the work folder, again only when it or a header changed; then linked.
objects=()
compileUnits() {
  local source object stale=()
  mkdir -p "$work/objects"
  for source in "${sources[@]}"; do
    object="$work/objects/$(basename "$source" .cpp).o"
    objects+=("$object")
    if [ ! -f "$object" ] || [ -n "$(find "$source" "${headers[@]}" -newer "$object" | head -n 1)" ]; then
      stale+=("$source")
    fi
  done
  [ ${#stale[@]} -eq 0 ] && return
  echo "== compiling ${#stale[@]} units"
  local pids=() pid failed=0
  for source in "${stale[@]}"; do
    "$compiler" "${flags[@]}" -c "$source" -o "$work/objects/$(basename "$source" .cpp).o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}

link() {
  local target=$1 binary="$work/$1"
  if [ -x "$binary" ] && [ -z "$(find "${objects[@]}" "$here/$target.cpp" -newer "$binary" | head -n 1)" ]; then
    return
  fi
  echo "== linking $target"
  "$compiler" "${flags[@]}" "${objects[@]}" "$here/$target.cpp" -o "$binary.new"
  mv "$binary.new" "$binary"
}

# Seeds: small valid files with CR LF line ends, one per feature group.
seed() {
  local folder=$1 name=$2
  shift 2
  mkdir -p "$folder"
  printf '%s\r\n' "$@" > "$folder/$name"
}
abcSeeds="$work/seeds-abc"
seed "$abcSeeds" scale X:1 T:Scale C:Someone M:4/4 L:1/4 Q:1/4=80 K:C 'C D E F | G A B c |]'
seed "$abcSeeds" lyrics M:3/4 L:1/8 K:G 'G2 A>B c<d | e/f/g/a/ (3bag z2 |' 'w: Hap-py birth-day to_ you * a\-b c~d' 'd-d (ed) c|]'
seed "$abcSeeds" chords L:1/1 '"C"z | "G7"z "Am"z/ "F#m7b5"z/ |]' 'K:Bbm' '"Dbaug7"z2'
seed "$abcSeeds" bars L:1/16 '|: LC TD .E ~F :|| ^G _A =B |:: c'"'"' C, |]: d :: e ]| [| f \' 'g (5abcde) f4 |]'
partSeeds="$work/seeds-parts"
seed "$partSeeds" kept PelmoraTest 1.0 '0;37;f;3-51;a;36;n.'
seed "$partSeeds" rules Song 1.5 '0;7;s;27-39;a;27;u3.' '8;15;c;15-27;b;20;d2.' '16;23;r;3-51;c;30;r 5.' '24;31;h;10-20;x;11;R1.' '32;37;f;3-5;r;3;n.'
seed "$partSeeds" intervals IntervalFirst 0.5 ' 0 ; 3 ; r ; 27,39 ; a ; 27 ; r12 .' '4;9;\' 'c;27-28;a;27;u0.' '0;2;s;0-51;a;50;d1.'
seed "$partSeeds" last IntervalLast 4.5 '0;37;c;3-51;a;36;u1.'

run() {
  local target=$1 seeds=$2 dictionary=$3
  mkdir -p "$work/corpus-$target"
  echo "== running $target for $seconds s"
  "$work/$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 -dict="$here/$dictionary" \
    -artifact_prefix="$work/$target-" -print_final_stats=1 "$work/corpus-$target" "$seeds"
}

compileUnits
link abc_reader_fuzz
link exercise_parts_fuzz
run abc_reader_fuzz "$abcSeeds" abc.dict
run exercise_parts_fuzz "$partSeeds" parts.dict
