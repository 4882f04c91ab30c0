// The generator's one way to give up.
#include "tools/generation_failure.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {
// Worker threads may fail at once: the first holds the lock until the process ends.
struct FailureState {
  std::mutex ending;
  std::mutex folderGuard;
  std::string workFolder;  // removed on a failure; empty: none
};
FailureState Failure;

// Workers still running may add files while the folder goes: a few tries, then it is left to the next run.
constexpr int RemovalAttempts = 3;

void removeWorkFolder() {
  std::string folder;
  {
    std::lock_guard<std::mutex> guard(Failure.folderGuard);
    folder = Failure.workFolder;
  }
  if (folder.empty()) return;
  for (int attempt = 0; attempt < RemovalAttempts; ++attempt) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!error) return;
  }
}

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int ending : EndingSignals) sigaddset(&set, ending);
  return set;
}

// Waits for an ending signal; a failure under way keeps the lock and ends the process first.
void takeEndingSignal(sigset_t set) {
  int caught = 0;
  while (sigwait(&set, &caught) != 0) {
  }
  Failure.ending.lock();
  removeWorkFolder();
  std::signal(caught, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, caught);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(caught);
  std::_Exit(GenerationFailedExitCode);
}
}  // namespace

void failGeneration(std::string_view detail) {
  Failure.ending.lock();
  std::fprintf(stderr, "pelmora-data: %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  removeWorkFolder();
  std::_Exit(GenerationFailedExitCode);
}

void failGeneration(std::string_view where, std::string_view detail) {
  failGeneration(std::string(where) + ": " + std::string(detail));
}

void removeOnGenerationFailure(const std::string& folder) {
  std::lock_guard<std::mutex> guard(Failure.folderGuard);
  Failure.workFolder = folder;
}

void handleGenerationSignals() {
  // A write to a pipe nobody reads then fails with EPIPE, which the progress lines let pass.
  std::signal(SIGPIPE, SIG_IGN);
  const sigset_t set = endingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(takeEndingSignal, set).detach();
}
