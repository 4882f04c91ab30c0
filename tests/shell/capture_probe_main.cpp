// Opens the sound devices as start-up does and prints the screen the program would start on; with a
// microphone it then starts capture twice and stops it twice, printing what each step leaves.
#include <cstdio>

#include "shell/capture.h"
#include "shell/globals.h"
#include "shell/startup.h"

int main() {
  openPlayback();
  probeCapture();
  std::printf("ScreenNumber=%d ErrorKind=%d\n", ScreenNumber, ErrorKind);
  if (CaptureDevice != nullptr) {
    startCapture();
    const ALCdevice* opened = CaptureDevice;
    std::printf("CaptureRunning=%d\n", CaptureRunning);
    // A start while capture runs keeps the running device.
    startCapture();
    std::printf("again: CaptureRunning=%d same device=%d\n", CaptureRunning, CaptureDevice == opened ? 1 : 0);
    stopCapture();
    std::printf("stopped: CaptureRunning=%d\n", CaptureRunning);
    stopCapture();
    std::printf("stopped again: CaptureRunning=%d\n", CaptureRunning);
  }
  return 0;
}
