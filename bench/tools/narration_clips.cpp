// The narration benchmark's input: narration clips spread evenly over the whole lesson, read from a generated
// data folder through the program's own decoder and written as 16-bit WAV files between short silences, each
// with its sentence as the generator gave it to the synthesiser.
//   narration_clips DATA_FOLDER OUT_FOLDER COUNT
// prints one line per clip: "<clip number>\t<WAV path>\t<sentence>", then how the teacher's mouth follows every
// narration clip of the topics that draw it from a lip-sync script: "lip-sync\t<clips>\t<mean distance in frames
// between the clip's end and the mouth's last talking frame>\t<clips that sound on after the mouth has stopped
// talking by more than LipSyncToleranceFrames>".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "intro/intro_clips.h"
#include "shell/media/sound_engine.h"
#include "tools/narration.h"
#include "tools/wav_writer.h"

namespace {
// The silence written before and after each clip: about what flite's own command leaves around a sentence, so
// that the recogniser meets both alike (it takes its measure of the background from a clip's first frames).
constexpr double PaddingSeconds = 0.25;

// A voice that sounds on after the mouth has stopped for longer than this (0.23 s) is seen to.
constexpr double LipSyncToleranceFrames = 5.0;

int usage() {
  std::fprintf(stderr, "usage: narration_clips DATA_FOLDER OUT_FOLDER COUNT\n");
  return 2;
}

// COUNT lines of the lesson's narration, the first and the last among them, the others evenly between.
std::vector<NarrationLine> spreadOverTheLesson(const std::vector<NarrationLine>& lines, size_t count) {
  std::vector<NarrationLine> chosen;
  if (lines.empty() || count == 0) return chosen;
  if (count >= lines.size()) return lines;
  for (size_t i = 0; i < count; ++i)
    chosen.push_back(lines[count == 1 ? 0 : i * (lines.size() - 1) / (count - 1)]);
  return chosen;
}

double clipFrames(const std::string& oggPath) {
  static std::vector<uint8_t> decoded(DecodeBufferBytes);
  int32_t bytes = 0, rate = 0;
  ALenum format = 0;
  decodeOggFile(oggPath.c_str(), decoded.data(), DecodeBufferBytes, bytes, rate, format);
  return static_cast<double>(bytes / 2) / rate / framesToSeconds(1);
}

void printLipSync(const std::string& dataFolder, const std::vector<NarrationLine>& lines) {
  int32_t clips = 0, outlasting = 0;
  double distance = 0.0;
  for (const NarrationLine& line : lines) {
    const int32_t talking = line.talkFrames;
    if (talking == 0) continue;
    const double frames = clipFrames(dataFolder + "sounds/" + IntroClipFiles[line.clip]);
    ++clips;
    distance += std::fabs(frames - talking);
    outlasting += frames > talking + LipSyncToleranceFrames;
  }
  std::printf("lip-sync\t%d\t%.1f\t%d\n", clips, clips > 0 ? distance / clips : 0.0, outlasting);
}

bool writeClip(const std::string& oggPath, const std::string& wavPath) {
  static std::vector<uint8_t> decoded(DecodeBufferBytes);
  int32_t bytes = 0, rate = 0;
  ALenum format = 0;
  decodeOggFile(oggPath.c_str(), decoded.data(), DecodeBufferBytes, bytes, rate, format);
  if (format != AL_FORMAT_MONO16) return false;
  const int16_t* samples = reinterpret_cast<const int16_t*>(decoded.data());
  const std::vector<int16_t> padding(static_cast<size_t>(PaddingSeconds * rate), 0);
  std::vector<int16_t> padded = padding;
  padded.insert(padded.end(), samples, samples + bytes / 2);
  padded.insert(padded.end(), padding.begin(), padding.end());
  const std::vector<uint8_t> wav = encodeWav(padded, rate);
  std::ofstream out(wavPath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string dataFolder = std::string(argv[1]) + "/";
  const std::string outFolder = std::string(argv[2]) + "/";
  const long count = std::strtol(argv[3], nullptr, 10);
  if (count <= 0) return usage();
  const std::vector<NarrationLine> lines = planNarration();
  for (const NarrationLine& line : spreadOverTheLesson(lines, static_cast<size_t>(count))) {
    const std::string wavPath = outFolder + "clip" + std::to_string(line.clip) + ".wav";
    if (!writeClip(dataFolder + "sounds/" + IntroClipFiles[line.clip], wavPath)) {
      std::fprintf(stderr, "narration_clips: clip %d is not 16-bit mono\n", line.clip);
      return 1;
    }
    std::printf("%d\t%s\t%s\n", line.clip, wavPath.c_str(), spokenText(line.text).c_str());
  }
  printLipSync(dataFolder, lines);
  return 0;
}
