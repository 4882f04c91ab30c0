// How long a busy machine kept the program under test from running: the time its threads stood ready to run
// with no processor free, as the kernel counts it for every thread (/proc/self/task/<tid>/schedstat: the time run
// and the time waited to run). A timing probe bounds the program's own time: the wall time of what it measures less
// the machine's wait in it. On a quiet machine the wait is near nothing and the probe is as strict as its bound; a
// program late on its own (a stall, a slow frame) is late however the machine runs.
#pragma once

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace machine_wait {

inline constexpr double NanosecondsPerMs = 1e6;

// The steady clock in milliseconds.
inline double wallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The threads whose waits a frame may wait on: the process's own and those of the rig's display server, whose
// process id the rig exports as RIG_XVFB.
inline std::vector<std::string> taskFolders() {
  std::vector<std::string> folders = {"/proc/self/task/"};
  if (const char* server = std::getenv("RIG_XVFB"); server != nullptr && *server != '\0') {
    folders.push_back(std::string("/proc/") + server + "/task/");
  }
  return folders;
}

// Milliseconds the machine has kept the calling thread waiting since the first reading. Between two readings that
// is the thread's own wait for a processor and, within the time it neither ran nor waited to run, the longest wait
// of any other thread it may have waited on: the threads it hands work to (the GL driver's, the display server's)
// run beside each other while it waits for the slowest. The readings come from one thread, once a frame or so.
// Always 0 on a kernel that keeps no such count.
inline double waitedMs() {
  struct Counts {
    double ran, waited;
  };
  static const std::vector<std::string> folders = taskFolders();
  static std::map<long, Counts> last;  // thread id: its counts at the reading before
  static double lastWall = 0.0, total = 0.0;
  const long caller = static_cast<long>(syscall(SYS_gettid));
  const double wall = wallMs();
  const bool first = last.empty();
  double ownRan = 0.0, ownWaited = 0.0, othersWaited = 0.0;
  for (const std::string& folder : folders) {
    DIR* tasks = opendir(folder.c_str());
    if (tasks == nullptr) continue;
    while (const dirent* task = readdir(tasks)) {
      if (task->d_name[0] == '.') continue;
      std::FILE* file = std::fopen((folder + task->d_name + "/schedstat").c_str(), "r");
      if (file == nullptr) continue;  // ended since the listing
      unsigned long long ran = 0, waited = 0;
      if (std::fscanf(file, "%llu %llu", &ran, &waited) == 2) {
        const long thread = std::strtol(task->d_name, nullptr, 10);
        const Counts now = {static_cast<double>(ran) / NanosecondsPerMs, static_cast<double>(waited) / NanosecondsPerMs};
        // A thread new since the reading before ran and waited all of its counts in between.
        const auto before = last.find(thread);
        Counts since = first ? Counts{0.0, 0.0} : now;
        if (!first && before != last.end()) since = {now.ran - before->second.ran, now.waited - before->second.waited};
        if (thread == caller) {
          ownRan = since.ran;
          ownWaited = since.waited;
        } else {
          othersWaited = std::max(othersWaited, since.waited);
        }
        last[thread] = now;
      }
      std::fclose(file);
    }
    closedir(tasks);
  }
  const double blocked = first ? 0.0 : std::max(wall - lastWall - ownRan - ownWaited, 0.0);
  lastWall = wall;
  total += ownWaited + std::min(othersWaited, blocked);
  return total;
}

// A moment: the wall clock and the machine's wait until then.
struct Mark {
  double wall;
  double waited;
};
inline Mark mark() {
  const double waited = waitedMs();
  return {wallMs(), waited};
}

// The program's own milliseconds from one mark to a later one: the wall time less the machine's wait.
inline double ownMs(const Mark& from, const Mark& to) {
  const double own = (to.wall - from.wall) - (to.waited - from.waited);
  return own > 0.0 ? own : 0.0;
}

}  // namespace machine_wait
