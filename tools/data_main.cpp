// pelmora-data: writes a complete data folder for the program, e.g.
//   pelmora-data ~/.local/share/Hexbrook/PelmoraTest
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tools/data_generator.h"
#include "tools/generation_failure.h"
#include "tools/progress_report.h"

namespace {
constexpr int UsageExitCode = 2;
constexpr int IncompleteExitCode = 1;
// The check's answer for a folder of someone's own (a mistyped path): the generation would refuse it, so the start
// command does not try.
constexpr int NotDataFolderExitCode = 3;

constexpr const char* Usage =
    "usage: pelmora-data <data folder>          make the data folder (its ResourceFiles stay as they are)\n"
    "       pelmora-data --check <data folder>  tell whether the folder is complete and of this version (exit 0),\n"
    "                                           else why not (exit 1), or that it is no data folder, which the\n"
    "                                           generator refuses (exit 3). A complete folder's check also\n"
    "                                           takes away what stopped runs left (work folders no run holds,\n"
    "                                           and their mark unless a run is at work on the folder)\n"
    "       pelmora-data --version              print the version of what the generator writes\n"
    "       pelmora-data --help                 print this\n";

int usageError(const std::string& complaint) {
  std::fprintf(stderr, "pelmora-data: %s\n%s", complaint.c_str(), Usage);
  return UsageExitCode;
}

bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

int run(int argc, char** argv) {
  if (argc < 2) return usageError("no data folder given");
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("%d\n", DataGeneratorVersion);
    return 0;
  }
  if (first == "--check") {
    if (argc != 3 || isOption(argv[2])) return usageError("--check takes one data folder");
    // An empty name would be the working folder, whose leftovers the check would take away.
    if (argv[2][0] == '\0') failGeneration("no data folder given");
    std::string reason, why;
    const bool complete = isDataFolderComplete(argv[2], reason);
    const FolderOwner owner = complete ? FolderOwner::Own : ownerOfDataFolder(argv[2], why);
    if (owner == FolderOwner::Foreign) {
      std::fprintf(stderr, "pelmora-data: %s\n", why.c_str());
      return NotDataFolderExitCode;
    }
    // Once the check passes no generation follows to take away what stopped runs left: the check does.
    if (complete) removeDataFolderLeftovers(argv[2]);
    const std::string said = complete ? "the data folder is complete" : owner == FolderOwner::Unreadable ? why : reason;
    std::printf("%s\n", said.c_str());
    return complete ? 0 : IncompleteExitCode;
  }
  if (isOption(first)) return usageError("unknown option " + first);
  if (argc != 2) return usageError("one data folder only");
  // Before any thread or speech worker starts.
  handleGenerationSignals();
  reportProgressTo(stdout, isatty(STDOUT_FILENO) != 0);
  generateDataFolder(first, 0);
  return 0;
}
}  // namespace

// Every failure ends with the generator's own words and exit code 1: an error that nothing caught ends the same
// way, not with the runtime's abort.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    failGeneration(error.what());
  }
}
