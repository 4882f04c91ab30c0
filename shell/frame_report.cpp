// The test rig's report of shown frames.
#include "shell/frame_report.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"

int32_t FramesShown = 0;
TakenEvents EventsTaken = {0, 0, 0};

namespace {
struct FrameReportState {
  std::FILE* file = nullptr;  // open for appending once start-up found the variable
};
FrameReportState Report;

// A report that cannot be written is closed: the rig then sees the program fall silent, which its waits
// report, while the program itself goes on.
void writeReportLine(const std::string& line) {
  if (Report.file == nullptr) return;
  if (std::fprintf(Report.file, "%s\n", line.c_str()) < 0 || std::fflush(Report.file) != 0) {
    std::fclose(Report.file);
    Report.file = nullptr;
  }
}
}  // namespace

void openFrameReport() {
  const char* path = std::getenv(FrameReportVariable);
  if (path == nullptr || path[0] == '\0') return;
  Report.file = std::fopen(path, "a");
  writeReportLine("start pid=" + std::to_string(getpid()) + " ms=" + std::to_string(platform::monotonicMs()));
}

bool frameReportIsOpen() { return Report.file != nullptr; }

std::string frameReportLine(int32_t frame, int64_t ms, int32_t screen, ShownPage page, const TakenEvents& events,
                            int64_t tookMs) {
  return "frame=" + std::to_string(frame) + " ms=" + std::to_string(ms) + " screen=" + std::to_string(screen) +
         " page=" + std::to_string(page.page) + " part=" + std::to_string(page.part) +
         " keys=" + std::to_string(events.keys) + " specials=" + std::to_string(events.specialKeys) +
         " buttons=" + std::to_string(events.buttons) + " took=" + std::to_string(tookMs);
}

void reportShownFrame(int32_t screen, ShownPage page, int64_t beganMs) {
  if (Report.file == nullptr) return;
  const int64_t now = platform::monotonicMs();
  writeReportLine(frameReportLine(FramesShown, now, screen, page, EventsTaken, now - beganMs));
}
