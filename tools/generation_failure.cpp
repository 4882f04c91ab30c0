// The generator's one way to give up.
#include "tools/generation_failure.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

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
}  // namespace

void failGeneration(std::string_view where, std::string_view detail) {
  Failure.ending.lock();
  std::fprintf(stderr, "pelmora-data: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
               static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  removeWorkFolder();
  std::_Exit(GenerationFailedExitCode);
}

void removeOnGenerationFailure(const std::string& folder) {
  std::lock_guard<std::mutex> guard(Failure.folderGuard);
  Failure.workFolder = folder;
}
