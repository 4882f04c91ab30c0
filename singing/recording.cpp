// The recording, the capture block and the two ring positions.
#include "singing/recording.h"

#include <cstring>

int16_t RecordingBuffer[RecordingCapacity];
int16_t CaptureBlock[BlockSamples];
int32_t RecordingWritePosition = 0;
int32_t AnalysisReadPosition = 0;

void clearRecordingHead() { std::memset(RecordingBuffer, 0, RecordingHeadClearSamples * sizeof(RecordingBuffer[0])); }

int32_t nextRecordingWritePosition(int32_t position) {
  // In steps of 2048, a block at 13,223,936 is followed by 13,225,984; from there the next goes to
  // 2048, because the read wrap's copy fills 0..2047.
  return position < LastWriteWrapStart ? position + BlockSamples : WriteWrapTarget;
}

int32_t advanceAnalysisReadPosition(int32_t position) {
  if (position < LastReadWrapStart) return position + BlockSamples;
  // The copy comes before returning 0, so the window at 0 reads the last written block and then
  // runs on into the block written at 2048.
  std::memcpy(RecordingBuffer, RecordingBuffer + LastWrittenBlockStart, BlockSamples * sizeof(RecordingBuffer[0]));
  return 0;
}
