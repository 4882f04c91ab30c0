// pelmora-data: writes a complete data folder for the program, e.g.
//   pelmora-data ~/.local/share/Hexbrook/PelmoraTest
#include <cstdio>
#include <string>

#include "tools/data_generator.h"
#include "tools/generation_failure.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pelmora-data <data folder>\n");
    return GenerationFailedExitCode;
  }
  generateDataFolder(argv[1], 0);
  return 0;
}
