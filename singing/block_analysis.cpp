// The block arrays and the take analysis.
#include "singing/block_analysis.h"

#include <algorithm>
#include <cstring>

#include "platform/rounding.h"
#include "shell/globals.h"
#include "singing/analysis_window.h"
#include "singing/pitch_detector.h"

double BlockFrequency[BlockCapacity];
int32_t BlockTime[BlockCapacity];
int32_t BlockSilenceLevel[BlockCapacity];
int32_t BlockPeak[BlockCapacity];
int32_t BlockPeakOffset[BlockCapacity];
int32_t BlockBarSpacing[BlockCapacity];
float BlockStaffHeight[BlockCapacity];
int32_t BlockPitchClass[BlockCapacity];
int32_t BlockLoudnessClass[BlockCapacity];
uint8_t BlockMarks[BlockCapacity];
int32_t BlockReferenceTime[BlockCapacity];
double BlockReferenceFrequency[BlockCapacity];
float BlockReferenceStaffHeight[BlockCapacity];
int32_t OfflinePitchClass[BlockCapacity];
int32_t OfflineReferenceClass[BlockCapacity];
// Starts at -1, so a loop over blocks 0..RecordedBlocks runs no times until analyseTake sets it.
int32_t RecordedBlocks = -1;
int32_t ExportSampleCount = 0;

namespace {
// A window that runs past the take: its samples up to the take's end, then silence.
int16_t PaddedWindowSource[WindowSourceSamples];

// Hands back the recording itself when all 4097 window samples lie inside the take. Otherwise it
// copies the part inside into PaddedWindowSource and zeroes the rest. For example, with
// sampleCount 5000 and start 2048, 2952 samples are copied and 1145 are zeroed. A start at or past
// the take's end gives a window of silence. The padded buffer is shared, so the next call
// overwrites what an earlier call returned.
const int16_t* windowSourceOf(int32_t start, int32_t sampleCount) {
  if (start + WindowSourceSamples <= sampleCount) return RecordingBuffer + start;
  const int32_t inside = std::max(0, std::min(WindowSourceSamples, sampleCount - start));
  std::memcpy(PaddedWindowSource, RecordingBuffer + start, inside * sizeof(int16_t));
  std::fill(PaddedWindowSource + inside, PaddedWindowSource + WindowSourceSamples, 0);
  return PaddedWindowSource;
}

bool isSilentResult(double frequency) { return frequency == NoPitchLowPeak || frequency == NoPitchQuiet; }

// Clears only the five measured arrays and leaves the ones the replay writes. The block must not
// exceed BlockCapacity; with RecordedBlocks at most 6458, block is at most 6459.
void clearAnalysisFrom(int32_t block) {
  const int32_t n = BlockCapacity - block;
  std::fill_n(BlockFrequency + block, n, 0.0);
  std::fill_n(BlockTime + block, n, 0);
  std::fill_n(BlockSilenceLevel + block, n, 0);
  std::fill_n(BlockPeak + block, n, 0);
  std::fill_n(BlockPeakOffset + block, n, 0);
}
}  // namespace

// Integer division puts a partial tail in the last block. For example, 5000 samples give 2, and
// blocks 0..2 cover samples 0..6143.
int32_t recordedBlocksOf(int32_t sampleCount) {
  return std::min(std::max(sampleCount, 0) / BlockSamples, MaxRecordedBlocks);
}

int32_t blockTimeOf(int32_t block) {
  return platform::roundHalfEven32(static_cast<long double>(block) * BlockSamples / SampleRate * 1000);
}

void analyseTake(int32_t sampleCount) {
  ExportSampleCount = std::min(std::max(sampleCount, 0), RecordingCapacity);
  RecordedBlocks = recordedBlocksOf(ExportSampleCount);
  // A local that starts at zero for each take, so no period carries over from an earlier take. It
  // is passed to every block's detection in turn.
  double meanPeriod = 0.0;
  // The bound is inclusive, so the block holding the partial tail is analysed too.
  for (int32_t block = 0; block <= RecordedBlocks; ++block) {
    const int32_t start = block * BlockSamples;
    const WindowMeasures m = measureWindowSamples(windowSourceOf(start, ExportSampleCount), AnalysisWindow);
    const double frequency = detectPitchPeriod(AnalysisWindow, m.dcOffset, m.peak, m.loudness, meanPeriod);
    BlockFrequency[block] = frequency;
    BlockTime[block] = blockTimeOf(block);
    BlockPeak[block] = m.peak;
    BlockPeakOffset[block] = m.peakPosition;
    BlockSilenceLevel[block] = isSilentResult(frequency) ? 0 : m.peak;
  }
  clearAnalysisFrom(RecordedBlocks + 1);
}
