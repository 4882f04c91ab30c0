// The capture step: blocks of 2048 microphone samples into the recording, the drain that keeps the device in
// step with a replay, and the analysis step the Pelmora Test runs when it quits.
#pragma once

#include <cstdint>

// The capture device as the capture step sees it; tests put a fake device in its place.
struct CaptureDeviceBinding {
  int32_t (*availableSamples)();                            // captured samples waiting
  void (*readSamples)(int16_t* destination, int32_t count);  // takes count of them
  void (*pause)();                                           // the 1 ms between two polls
  void (*start)();  // reopens and starts the device unless capture runs; sets CaptureRunning
  void (*stop)();   // stops it if it runs; clears CaptureRunning
};
// The default microphone that the shell opens (CaptureDevice).
extern const CaptureDeviceBinding MicrophoneCapture;

// What the analysis step found in its last block.
struct CaptureAnalysisRecord {
  double loudness;
  int32_t peak;
  int32_t peakPosition;
  int16_t dcOffset;
  double frequency;   // Hz or one of the detector's no-pitch codes
  double meanPeriod;  // samples; the next detection reads it as the previous period
};

// --- kept for the program's life -------------------------------------------------------------------------
extern CaptureDeviceBinding CaptureDeviceCalls;  // MicrophoneCapture unless a test bound another
extern CaptureAnalysisRecord CaptureAnalysis;

// Waits for a whole block while capture runs, then takes what is waiting, at most 2048 samples, into
// CaptureBlock; the rest of the block is silence. The samples taken.
int32_t readCaptureBlock();
// A block into the recording at RecordingWritePosition, which moves on.
void captureRecordingBlock();
// A block taken from the device and dropped, so that the device stays in step with a replay.
void drainCaptureBlock();
// Every sample the device holds taken and dropped: the capture clock counts from now.
void dropWaitingCapture();
// Stops capture; when it was running and a take is under way (BlockCounter above 0), takes and analyses one
// last block; when it was running, restarts the frame schedule from the last display.
void stopCaptureAndAnalyse();
