// How long a fresh machine waits for its data folder: the whole generator, and its two biggest parts.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/data_generator.h"
#include "tools/instrument_renderer.h"
#include "tools/picture_kit.h"
#include "tools/picture_packs.h"
#include "tools/sound_set.h"

namespace {

std::string scratchFolder() {
  const char* root = std::getenv("TMPDIR");
  return std::string(root != nullptr ? root : "/tmp") + "/pelmora-data-bench-" + std::to_string(getpid());
}

// The whole data folder on every thread of the machine, on two (a small machine) and on one.
void BM_GenerateDataFolder(benchmark::State& state) {
  const std::string folder = scratchFolder();
  for (auto _ : state) {
    generateDataFolder(folder + "/Hexbrook/PelmoraTest", static_cast<int32_t>(state.range(0)));
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateDataFolder)->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Every picture of every pack, drawn and compressed on one thread.
void BM_DrawAllPictures(benchmark::State& state) {
  openPictureFonts();
  const std::vector<PackPlan> packs = planPicturePacks();
  for (auto _ : state)
    for (const PackPlan& pack : packs)
      for (const PackPicture& picture : pack.pictures) benchmark::DoNotOptimize(drawAndPackPicture(picture));
}
BENCHMARK(BM_DrawAllPictures)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every instrument clip on one renderer, each key measured and detuned into tune.
void BM_RenderInstrumentClips(benchmark::State& state) {
  InstrumentRenderer renderer;
  openInstrumentRenderer(renderer);
  const std::vector<SoundFilePlan> plans = planSoundFiles();
  for (auto _ : state)
    for (const SoundFilePlan& plan : plans)
      if (sourceOfSound(plan.kind) == SoundSource::Instruments) benchmark::DoNotOptimize(makeSoundClip(plan, &renderer));
  closeInstrumentRenderer(renderer);
}
BENCHMARK(BM_RenderInstrumentClips)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
