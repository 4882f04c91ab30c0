// Running the take analysis over a take file and printing the blocks.
#include "tools/pitch/pitch_command.h"

#include <algorithm>
#include <cstring>

#include "singing/block_analysis.h"
#include "singing/pitch_detector.h"
#include "singing/recording.h"

namespace {
constexpr char Usage[] =
    "usage: pelmora-pitch FILE\n"
    "Analyses a take as the program does: blocks of 2048 samples, each with the analysis window of 4096 samples\n"
    "that starts at the block, through the pitch-period detector.\n"
    "FILE is a mono 16-bit PCM WAV file at 44100 Hz, or headerless signed 16-bit little-endian samples at\n"
    "44100 Hz (the program's recording format); a file that begins with \"RIFF\" is read as WAV only.\n"
    "At most 300 s are analysed.\n"
    "Prints one line per block: block number, time in ms, frequency in Hz (0 where there is no pitch), peak.\n";
}  // namespace

// Reads the take, copies it into RecordingBuffer and prints the per-block tables. The exit code is
// 0 for help or success, 2 for a wrong argument count (usage goes to err), and 1 when the take
// cannot be read.
int runPitchCommand(int argc, const char* const* argv, FILE* out, FILE* err) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, out);
    return 0;
  }
  if (argc != 2) {
    std::fputs(Usage, err);
    return 2;
  }
  const PitchCommandTake take = readTakeForPitch(argv[1]);
  if (!take.error.empty()) {
    std::fprintf(err, "pelmora-pitch: %s: %s\n", argv[1], take.error.c_str());
    return 1;
  }
  // Clamps to RecordingCapacity, so the copy below never writes more samples than that.
  const int32_t count = static_cast<int32_t>(std::min<size_t>(take.samples.size(), RecordingCapacity));
  // A warning or a too-long file is reported on err, but the analysis still runs on what was read.
  if (!take.warning.empty()) std::fprintf(err, "pelmora-pitch: %s: %s\n", argv[1], take.warning.c_str());
  if (take.longer) std::fprintf(err, "pelmora-pitch: %s: only the first 300 s are analysed\n", argv[1]);
  std::copy_n(take.samples.begin(), count, RecordingBuffer);
  // The samples must be in RecordingBuffer before analyseTake(count) runs.
  analyseTake(count);
  for (int32_t block = 0; block <= RecordedBlocks; ++block) {
    // A frequency at or below LowestPitchResult prints as 0, which the usage text calls no pitch.
    const double frequency = BlockFrequency[block] > LowestPitchResult ? BlockFrequency[block] : 0.0;
    std::fprintf(out, "%d %d %.3f %d\n", block, BlockTime[block], frequency, BlockPeak[block]);
  }
  return 0;
}
