// The take analysis as a replay starts it: a whole take of 300 s (13,230,000 samples, blocks 0..6458) turned
// into its per-block pitch, peak and silence level in one go, right after the take is loaded. Goal: under 0.5 s.
// The take is sung: synthetic voices on five vowels across 82..740 Hz with breaths between the notes.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "singing/block_analysis.h"
#include "singing/recording.h"
#include "tests/singing/signals.h"
#include "bench/bench_quick.h"

namespace {

// A phrase of 20 notes of 0.45 s with 0.05 s breaths, repeated over the whole recording.
void fillSungTake() {
  static bool filled = false;
  if (filled) return;
  std::vector<int16_t> phrase;
  for (int32_t n = 0; n < 20; ++n) {
    const double f = 82.41 * std::pow(2.0, (n * 7 % 38) / 12.0);
    const signals::Voice voice = signals::syntheticVoice(f, signals::Vowels[n % 5], 19845, 50 + n);
    phrase.insert(phrase.end(), voice.samples.begin(), voice.samples.end());
    phrase.insert(phrase.end(), 2205, 0);
  }
  for (int32_t at = 0; at < RecordingCapacity; at += static_cast<int32_t>(phrase.size()))
    std::copy_n(phrase.begin(), std::min<int32_t>(static_cast<int32_t>(phrase.size()), RecordingCapacity - at), RecordingBuffer + at);
  filled = true;
}

void WholeTakeOf300Seconds(benchmark::State& state) {
  fillSungTake();
  for (auto _ : state) {
    analyseTake(RecordingCapacity);
    benchmark::DoNotOptimize(BlockFrequency[RecordedBlocks]);
  }
  state.counters["blocks"] = RecordedBlocks + 1;
  int32_t pitched = 0;
  for (int32_t b = 0; b <= RecordedBlocks; ++b) pitched += BlockFrequency[b] > 10.0;
  state.counters["pitched"] = pitched;
}
BENCHMARK(WholeTakeOf300Seconds)->Unit(benchmark::kMillisecond)->MinTime(minSecondsOf(2.0));

}  // namespace
