#!/usr/bin/env bash
# Builds the fuzz target of the pitch command's take reader with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for the given number of seconds.
#   fuzz.sh <build folder> <seconds>
# A crash or a sanitizer report fails the run and leaves the input in the build folder.
set -euo pipefail
out=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../../.." && pwd)
mkdir -p "$out/corpus" "$out/seeds"
clang=${CLANGXX:-clang++}
"$clang" -std=c++20 -O1 -gline-tables-only -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$source_root" \
  -o "$out/pitch_take_fuzz" "$here/pitch_take_fuzz.cpp" "$source_root/tools/pitch/take_reader.cpp" \
  "$source_root/platform/files.cpp"
# Seeds: a WAV take of a few samples with a chunk before its data, and a raw take.
printf 'RIFF\x40\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00LIST\x03\x00\x00\x00abc\x00data\x08\x00\x00\x00\x01\x00\x02\x00\x03\x00\x04\x00' \
  >"$out/seeds/take.wav"
printf '\x01\x00\xff\x7f\x00\x80' >"$out/seeds/take.raw"
echo "== pitch_take_fuzz for ${seconds} s"
log="$out/pitch_take_fuzz.log"
if (cd "$out" && ./pitch_take_fuzz -max_total_time="$seconds" -max_len=100000 -print_final_stats=1 corpus seeds) >"$log" 2>&1; then
  tail -n 6 "$log"
else
  cat "$log"
  exit 1
fi
