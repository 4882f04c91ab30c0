// Path lookup as the sound bank does it for every clip: a folder spelled "Sounds/" that exists as "sounds/".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/paths.h"

namespace fs = std::filesystem;

static void BM_ResolveSoundPath(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("pelmora-bench-" + std::to_string(getpid()));
  fs::create_directories(root / "sounds");
  for (int i = 0; i < 400; ++i) std::ofstream(root / "sounds" / ("Clip" + std::to_string(i) + ".ogg")) << "x";
  const std::string written = root.string() + "/Sounds/Clip399.ogg";
  for (auto _ : state) benchmark::DoNotOptimize(platform::resolvePath(written));
  fs::remove_all(root);
}
BENCHMARK(BM_ResolveSoundPath)->Unit(benchmark::kMicrosecond);
