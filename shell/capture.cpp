// Capture control.
#include "shell/capture.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "shell/globals.h"
#include "shell/halt.h"

namespace {
constexpr int StopCaptureReopen = 5016;
}

void startCapture() {
  if (CaptureRunning) return;
  if (CaptureDevice != nullptr) {
    alcCaptureStop(CaptureDevice);
    alGetError();
    alcCaptureCloseDevice(CaptureDevice);
    alGetError();
  }
  CaptureDevice = alcCaptureOpenDevice(nullptr, SampleRate, AL_FORMAT_MONO16, CaptureBufferSamples);
  // A device that does not come back is as fatal as a reported error: capture cannot run without it.
  if (alGetError() != AL_NO_ERROR || CaptureDevice == nullptr) haltWithStop(0, StopCaptureReopen);
  alcCaptureStart(CaptureDevice);
  alGetError();
  CaptureRunning = 1;
}

void stopCapture() {
  if (!CaptureRunning) return;
  alcCaptureStop(CaptureDevice);
  alGetError();
  CaptureRunning = 0;
}
