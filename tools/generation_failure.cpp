// The generator's one way to give up.
#include "tools/generation_failure.h"

#include <cstdio>
#include <cstdlib>

void failGeneration(std::string_view where, std::string_view detail) {
  std::fprintf(stderr, "pelmora-data: %.*s: %.*s\n", static_cast<int>(where.size()), where.data(),
               static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  std::_Exit(GenerationFailedExitCode);
}
