// The crash test's saver: a fresh process that works on the user files of a data folder and is killed there.
//   users_crash_saver <data folder> steps     loads, then one step after another until it is killed: "counter
//                                             <n>" when its first save (UsersFile alone) is done, "saved <n>"
//                                             after its second
//   users_crash_saver <data folder> creations  the first use's files made again and again, "created <n>"
//   users_crash_saver <data folder> <change> <k>  one change, ending itself (as kill -9 would) at the k-th step
//                                             that makes a file change last; "done <steps>" when the change
//                                             ended before that. Changes: start (the program's start with its
//                                             repairs), add (a user with a tessitura), delete (key 2), firstuse,
//                                             book (the end of a run of key 2 with its score).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/globals.h"
#include "tests/users/store/crash_steps.h"
#include "users/store/durable_files.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

namespace {

struct SaverState {
  int killAtStep = 0;  // 0: no step ends the saver
  int steps = 0;       // steps counted since the change began
};
SaverState Saver;

void countStep(const char*) {
  Saver.steps += 1;
  if (Saver.steps == Saver.killAtStep) raise(SIGKILL);
}

[[noreturn]] void runSteps() {
  crash::startProgram();
  std::printf("ready\n");
  std::fflush(stdout);
  const int from = static_cast<int>(UserTimelines[crash::Block][99].date - crash::FirstDay) + 1;
  for (int n = from;; ++n) {
    crash::stepCounter() = n;
    saveUsersFile();
    std::printf("counter %d\n", n);
    std::fflush(stdout);
    crash::recordDay(n);
    std::printf("saved %d\n", n);
    std::fflush(stdout);
  }
}

[[noreturn]] void runCreations() {
  for (int n = 1;; ++n) {
    createUsersFile("New", "ZuLanterns");
    std::printf("created %d\n", n);
    std::fflush(stdout);
  }
}

// The start counts its own steps (its repairs); the other changes count theirs after a start.
bool runChange(const char* change) {
  DurableStepHook = countStep;
  if (std::strcmp(change, "start") == 0) {
    crash::startProgram();
    return true;
  }
  const int killAtStep = Saver.killAtStep;
  Saver.killAtStep = 0;
  const bool loaded = crash::startProgram();
  Saver.killAtStep = killAtStep;
  Saver.steps = 0;
  if (std::strcmp(change, "firstuse") == 0) {
    createUsersFile("New", "ZuLanterns");
    return true;
  }
  if (!loaded) return false;
  if (std::strcmp(change, "add") == 0) {
    crash::addUserAsTheScreenDoes(crash::AddedName, crash::AddedTessitura);
    return true;
  }
  if (std::strcmp(change, "delete") == 0) {
    deleteUser(crash::Key);
    return true;
  }
  if (std::strcmp(change, "book") == 0) {
    crash::bookRunAsTheScoreOverviewDoes();
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: users_crash_saver <data folder> steps|creations|<change> <kill step>\n");
    return 2;
  }
  DataFolder = std::string(argv[1]) + "/";
  if (std::strcmp(argv[2], "creations") == 0) runCreations();
  if (std::strcmp(argv[2], "steps") == 0) runSteps();
  if (argc != 4) return 2;
  Saver.killAtStep = std::atoi(argv[3]);
  if (!runChange(argv[2])) return 3;
  std::printf("done %d\n", Saver.steps);
  std::fflush(stdout);
  return 0;
}
