// Loading steps against the frame period (46 ms): one pack image of every size read and uploaded, the
// clips of the sound bank decoded, a voice tone synthesised. The clips are encoded here at the lengths
// of the data folder's sounds; with a data folder (the generated one that PELMORA_GENERATED_DATA names, else
// the user's), its own steps are measured as well.
// Uploads need a display: without DISPLAY they are skipped.
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/media/image_pack.h"
#include "shell/media/pack_contents.h"
#include "shell/media/packed_texture.h"
#include "shell/media/sound_bank.h"
#include "shell/media/sound_engine.h"
#include "shell/media/wav_reader.h"
#include "tests/shell/media/media_fixtures.h"
#include "tests/shell/media/ogg_fixture.h"

using namespace media_fixtures;

namespace {

constexpr int32_t ImagesPerPack = 8;
constexpr long ClipRate = 44100;
bool HaveDisplay = false;
TempFolder* Scratch = nullptr;

// Pictures with edges and flat areas, about as compressible as drawn figures.
Bytes figurePixels(int32_t width, int32_t height) {
  Bytes pixels;
  pixels.reserve(static_cast<size_t>(width) * height * 4);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t dx = x - width / 2, dy = y - height / 2;
      const bool inside = dx * dx * height * height + dy * dy * width * width < width * width * height * height / 5;
      const auto shade = static_cast<uint8_t>((x * 7 + y * 3 + (x * y) % 29) & 0xFF);
      append(pixels, Bytes{shade, static_cast<uint8_t>(255 - shade), static_cast<uint8_t>(x ^ y),
                           static_cast<uint8_t>(inside ? 255 : 0)});
    }
  }
  return pixels;
}

std::string writeSizePack(int32_t width, int32_t height) {
  PackBuilder pack;
  const Bytes pixels = figurePixels(width, height);
  for (int32_t i = 0; i < ImagesPerPack; ++i) pack.image(width, height, pixels);
  return Scratch->write("Images" + std::to_string(width) + "x" + std::to_string(height), pack.finished());
}

// One loading step of the image steps: the next image of an open pack, read and, with a display, uploaded.
void BM_PackImageStep(benchmark::State& state, bool upload) {
  const auto width = static_cast<int32_t>(state.range(0)), height = static_cast<int32_t>(state.range(1));
  if (upload && !HaveDisplay) {
    state.SkipWithError("no display");
    return;
  }
  const std::string path = writeSizePack(width, height);
  int32_t left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (left == 0) {
      closeImagePack();
      openImagePack(path.c_str());
      left = ImagesPerPack;
    }
    state.ResumeTiming();
    if (upload) {
      GLuint texture = loadPackedTexture(width, height, WrapClamp);
      glFinish();
      state.PauseTiming();
      glDeleteTextures(1, &texture);
      state.ResumeTiming();
    } else {
      readPackedImage(width, height);
    }
    --left;
  }
  closeImagePack();
}

// Every image size of the start-up packs, and the largest picture of the program.
void imageSizes(benchmark::internal::Benchmark* b) {
  const std::pair<int, int> sizes[] = {{230, 100}, {119, 82}, {190, 210}, {190, 211}, {86, 144}, {70, 70},
                                       {95, 115},  {60, 140}, {50, 67},   {73, 30},   {20, 28},  {50, 199},
                                       {1024, 1024}};
  for (auto [w, h] : sizes) b->Args({w, h});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(BM_PackImageStep, read, false)->Apply(imageSizes);
BENCHMARK_CAPTURE(BM_PackImageStep, read_and_upload, true)->Apply(imageSizes);

// The initialisation screen's first frame: the 38 figure frames and the 14 alert pictures at once.
void BM_FirstLoadingFrame(benchmark::State& state) {
  if (!HaveDisplay) {
    state.SkipWithError("no display");
    return;
  }
  PackBuilder figure, alerts;
  for (int32_t i = 0; i < Images8ImageCount; ++i) figure.image(230, 100, figurePixels(230, 100));
  for (int32_t i = 0; i < Images9ImageCount; ++i) alerts.image(119, 82, figurePixels(119, 82));
  const std::string figurePath = Scratch->write("Images8", figure.finished());
  const std::string alertPath = Scratch->write("Images9", alerts.finished());
  std::vector<GLuint> textures;
  for (auto _ : state) {
    openImagePack(figurePath.c_str());
    for (int32_t i = 0; i < Images8ImageCount; ++i) textures.push_back(loadPackedTexture(230, 100, WrapClamp));
    closeImagePack();
    openImagePack(alertPath.c_str());
    for (int32_t i = 0; i < Images9ImageCount; ++i) textures.push_back(loadPackedTexture(119, 82, WrapClamp));
    closeImagePack();
    glFinish();
    state.PauseTiming();
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    textures.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstLoadingFrame)->Unit(benchmark::kMillisecond);

// --- sounds --------------------------------------------------------------------------------------

// The kinds of clip of the sound bank, at the data folder's lengths (mono, 44,100 Hz).
struct ClipKind {
  const char* name;
  double seconds;
  bool wav;
};
constexpr ClipKind ClipKinds[] = {
    {"note", 2.6, false},       // flute and male voice notes
    {"sine_note", 2.0, false},  // sine notes
    {"chord", 3.2, false},      // chord recordings
    {"feedback", 1.5, false},   // the teacher's spoken feedback
    {"click", 0.06, true},      // clicks and spoken counts
};

std::string clipFile(const ClipKind& kind) {
  const long frames = static_cast<long>(kind.seconds * ClipRate);
  const std::string name = std::string(kind.name) + (kind.wav ? ".wav" : ".ogg");
  if (std::filesystem::exists(Scratch->file(name))) return Scratch->file(name);
  if (kind.wav) return Scratch->write(name, wavFile(1, ClipRate, 16, Bytes(static_cast<size_t>(frames) * 2, 0x10)));
  return Scratch->write(name, oggFile(1, ClipRate, frames));
}

void decodeClip(const std::string& path, bool wav) {
  if (wav) {
    benchmark::DoNotOptimize(readWavFile(path.c_str()));
    return;
  }
  int32_t bytes = 0, rate = 0;
  ALenum format = 0;
  decodeOggFile(path.c_str(), DecodeBuffer, DecodeBufferBytes, bytes, rate, format);
  benchmark::DoNotOptimize(bytes);
}

void BM_DecodeClip(benchmark::State& state, ClipKind kind) {
  const std::string path = clipFile(kind);
  for (auto _ : state) decodeClip(path, kind.wav);
}
BENCHMARK_CAPTURE(BM_DecodeClip, note, ClipKinds[0])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, sine_note, ClipKinds[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, chord, ClipKinds[2])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, feedback, ClipKinds[3])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, click, ClipKinds[4])->Unit(benchmark::kMillisecond);

// The kind of clip sound n is, by its number.
const ClipKind& kindOfSound(int32_t n) {
  if (std::string_view(SoundFileNames[n]).ends_with(".wav")) return ClipKinds[4];
  if (n >= FirstSineSound && n < FirstChordSound) return ClipKinds[1];
  if (n >= FirstChordSound && n < FirstClickSound) return ClipKinds[2];
  if (n >= FirstFeedbackSound && n < FirstUnusedSound) return ClipKinds[3];
  return ClipKinds[0];
}

// One step of the sound bank with clips of its kinds: the decoding is what a step costs.
void BM_SoundBankStep(benchmark::State& state) {
  const SoundLoadStep& row = SoundLoadSteps[state.range(0)];
  std::vector<std::pair<std::string, bool>> clips;
  for (int32_t n = row.firstSound; n <= row.lastSound; ++n) clips.emplace_back(clipFile(kindOfSound(n)), kindOfSound(n).wav);
  for (auto _ : state) {
    for (const auto& [path, wav] : clips) decodeClip(path, wav);
  }
  state.SetLabel("step " + std::to_string(row.step) + ", " + std::to_string(clips.size()) + " clips");
}
BENCHMARK(BM_SoundBankStep)->DenseRange(0, static_cast<int>(std::size(SoundLoadSteps)) - 1)->Unit(benchmark::kMillisecond);

// The same steps with the installed data folder's own files.
void BM_DataFolderSoundBankStep(benchmark::State& state) {
  const SoundLoadStep& row = SoundLoadSteps[state.range(0)];
  for (auto _ : state) {
    for (int32_t n = row.firstSound; n <= row.lastSound; ++n) {
      decodeClip(SoundNames[n], std::string_view(SoundFileNames[n]).ends_with(".wav"));
    }
  }
  state.SetLabel("step " + std::to_string(row.step));
}

// A voice note's tone: 2,000 ms of sine, synthesised within a frame.
void BM_SineTone(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeSineTone(reinterpret_cast<int16_t*>(DecodeBuffer), DecodeBufferSamples,
                                           static_cast<int32_t>(state.range(0)), 440.0, 0));
  }
}
BENCHMARK(BM_SineTone)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TempFolder scratch;
  Scratch = &scratch;
  const char* display = std::getenv("DISPLAY");
  HaveDisplay = display != nullptr && display[0] != '\0';
  if (HaveDisplay) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
    glutInitWindowSize(InitialWindowWidth, InitialWindowHeight);
    glutCreateWindow("media benchmark");
  }
  // The generated data folder that the benchmark command names, else the user's own.
  const char* generated = std::getenv("PELMORA_GENERATED_DATA");
  DataFolder = generated != nullptr && generated[0] != '\0' ? std::string(generated) + "/"
                                                             : platform::commonAppDataFolder() + "Hexbrook/PelmoraTest/";
  if (std::filesystem::is_directory(platform::resolvePath(DataFolder + SoundFolderName))) {
    loadSoundBankStep(NameSoundBankStep);
    benchmark::RegisterBenchmark("BM_DataFolderSoundBankStep", BM_DataFolderSoundBankStep)
        ->DenseRange(0, static_cast<int>(std::size(SoundLoadSteps)) - 1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
