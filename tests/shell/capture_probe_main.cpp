// Opens the sound devices as start-up does and prints the screen the program would start on.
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
    std::printf("CaptureRunning=%d\n", CaptureRunning);
    stopCapture();
  }
  return 0;
}
