// The crash test's saver: a fresh process that loads the user files of a data folder and then saves in a
// loop, reporting each finished save on standard output, until it is killed.
//   users_crash_saver <data folder> steps     one step after another: "counter <n>" when its first save
//                                             (UsersFile alone) is done, "saved <n>" after its second
//   users_crash_saver <data folder> creations  the first use's files made again and again, "created <n>"
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/globals.h"
#include "tests/users/store/crash_steps.h"
#include "users/store/user_changes.h"
#include "users/store/user_files.h"
#include "users/store/users_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: users_crash_saver <data folder> steps|creations\n");
    return 2;
  }
  DataFolder = std::string(argv[1]) + "/";
  if (std::strcmp(argv[2], "creations") == 0) {
    for (int n = 1;; ++n) {
      createUsersFile("New", "ZuLanterns");
      std::printf("created %d\n", n);
      std::fflush(stdout);
    }
  }
  loadUsersFile();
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
