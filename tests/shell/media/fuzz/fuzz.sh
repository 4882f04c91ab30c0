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

flags=(-std=c++20 -O1 -gline-tables-only -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$source_root" -I"$here")
common=("$here/fuzz_halt.cpp" "$source_root/platform/paths.cpp" "$source_root/platform/files.cpp")
"$clang" "${flags[@]}" -o "$out/pack_reader_fuzz" "$here/pack_reader_fuzz.cpp" \
  "$source_root/shell/media/image_pack.cpp" "${common[@]}" -lz
"$clang" "${flags[@]}" -o "$out/wav_reader_fuzz" "$here/wav_reader_fuzz.cpp" \
  "$source_root/shell/media/wav_reader.cpp" "$source_root/singing/recording.cpp" "${common[@]}"
"$clang" "${flags[@]}" -o "$out/ogg_decoder_fuzz" "$here/ogg_decoder_fuzz.cpp" \
  "$source_root/shell/media/ogg_decoder.cpp" "${common[@]}" $(pkg-config --cflags --libs vorbisfile vorbis ogg)

python3 "$here/make_seeds.py" "$out/seeds"
# The Ogg seeds are encoded with libvorbisenc, as the tests' clips are.
mkdir -p "$out/seeds/ogg"
"$clang" -std=c++20 -O1 -I"$source_root/tests/shell/media" -o "$out/make_ogg_seeds" "$here/make_ogg_seeds.cpp" \
  $(pkg-config --cflags --libs vorbisenc vorbis ogg) -lm
"$out/make_ogg_seeds" "$out/seeds/ogg"
export TMPDIR=$out
status=0
for target in pack wav ogg; do
  mkdir -p "$out/corpus/$target"
  echo "== the $target reader's fuzz target for ${seconds} s"
  log="$out/${target}_fuzz.log"
  binary=${target}_reader_fuzz
  [ "$target" = ogg ] && binary=ogg_decoder_fuzz
  if (cd "$out" && "./$binary" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=200000 \
        -print_final_stats=1 "corpus/$target" "seeds/$target") >"$log" 2>&1; then
    tail -n 6 "$log"
  else
    cat "$log"
    status=1
  fi
done
exit $status
