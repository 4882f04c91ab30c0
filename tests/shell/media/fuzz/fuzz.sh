#!/usr/bin/env bash
# Builds the fuzz targets of the media readers with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds.
#   fuzz.sh <build folder> <seconds per target>
# A crash or a sanitizer report fails the run and leaves the input in the build folder.
set -euo pipefail
out=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../../../.." && pwd)
mkdir -p "$out"
clang=${CLANGXX:-clang++}

flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$source_root" -I"$here")
common=("$here/fuzz_halt.cpp" "$source_root/platform/paths.cpp")
"$clang" "${flags[@]}" -o "$out/pack_reader_fuzz" "$here/pack_reader_fuzz.cpp" \
  "$source_root/shell/media/image_pack.cpp" "${common[@]}" -lz
"$clang" "${flags[@]}" -o "$out/wav_reader_fuzz" "$here/wav_reader_fuzz.cpp" \
  "$source_root/shell/media/wav_reader.cpp" "$source_root/singing/recording.cpp" "${common[@]}"

python3 "$here/make_seeds.py" "$out/seeds"
export TMPDIR=$out
status=0
for target in pack wav; do
  mkdir -p "$out/corpus/$target"
  echo "== ${target}_reader_fuzz for ${seconds} s"
  log="$out/${target}_reader_fuzz.log"
  if (cd "$out" && "./${target}_reader_fuzz" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=200000 \
        -print_final_stats=1 "corpus/$target" "seeds/$target") >"$log" 2>&1; then
    tail -n 6 "$log"
  else
    cat "$log"
    status=1
  fi
done
exit $status
