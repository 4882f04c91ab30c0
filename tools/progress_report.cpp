// The progress lines and bar: one state for the run, guarded for the worker threads.
#include "tools/progress_report.h"

#include <chrono>
#include <mutex>

namespace {
// Width of the bar in characters. finishStage also clears BarWidth + 30 columns, which leaves room
// for the brackets and the "done/jobs" counts drawn after the bar.
constexpr int32_t BarWidth = 40;  // characters

// The one state shared by every thread. Each function below reads and writes it only while holding
// lock.
struct ProgressState {
  std::mutex lock;
  FILE* out = nullptr;
  bool terminal = false;
  std::string title;
  int64_t jobs = 0;
  int64_t done = 0;
  // -1 can never equal a computed fill, which is at least 0. So the first drawBar after startStage
  // always draws.
  int32_t barShown = -1;  // filled characters last drawn
  std::chrono::steady_clock::time_point stageStart;
};
ProgressState Progress;

// With the lock held.
void drawBar() {
  // Integer division rounds down. For example, 7 of 20 jobs gives 7 * 40 / 20 = 14 characters. A
  // stage of 0 jobs shows a full bar and never divides by zero.
  const int32_t filled = Progress.jobs > 0 ? static_cast<int32_t>(Progress.done * BarWidth / Progress.jobs) : BarWidth;
  // Many finishJob calls leave the fill unchanged, and those write nothing. The printed count is
  // therefore refreshed only when the bar grows by a character.
  if (filled == Progress.barShown) return;
  Progress.barShown = filled;
  // The leading carriage return, with no newline, overwrites the bar on the same terminal line.
  std::fprintf(Progress.out, "\r  [%s%s] %lld/%lld", std::string(filled, '#').c_str(),
               std::string(BarWidth - filled, '.').c_str(), static_cast<long long>(Progress.done),
               static_cast<long long>(Progress.jobs));
  std::fflush(Progress.out);
}
}  // namespace

void reportProgressTo(FILE* out, bool terminal) {
  const std::lock_guard<std::mutex> hold(Progress.lock);
  Progress.out = out;
  Progress.terminal = terminal;
}

void reportLine(const std::string& line) {
  const std::lock_guard<std::mutex> hold(Progress.lock);
  if (Progress.out == nullptr) return;
  std::fprintf(Progress.out, "%s\n", line.c_str());
  std::fflush(Progress.out);
}

void startStage(const std::string& title, int64_t jobs) {
  const std::lock_guard<std::mutex> hold(Progress.lock);
  Progress.title = title;
  Progress.jobs = jobs;
  // The counters reset before the null check, so finishJob keeps counting while the report is
  // silent.
  Progress.done = 0;
  Progress.barShown = -1;
  Progress.stageStart = std::chrono::steady_clock::now();
  if (Progress.out == nullptr) return;
  std::fprintf(Progress.out, "%s: %lld jobs\n", title.c_str(), static_cast<long long>(jobs));
  if (Progress.terminal) drawBar();
  std::fflush(Progress.out);
}

void finishJob() {
  const std::lock_guard<std::mutex> hold(Progress.lock);
  ++Progress.done;
  if (Progress.out != nullptr && Progress.terminal) drawBar();
}

void finishStage() {
  const std::lock_guard<std::mutex> hold(Progress.lock);
  if (Progress.out == nullptr) return;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Progress.stageStart).count();
  // On a terminal, spaces wipe out the bar line, and a second carriage return lets the done line
  // start at column 0.
  if (Progress.terminal) std::fprintf(Progress.out, "\r%*s\r", BarWidth + 30, "");
  std::fprintf(Progress.out, "%s: done in %.1f s\n", Progress.title.c_str(), seconds);
  std::fflush(Progress.out);
}
