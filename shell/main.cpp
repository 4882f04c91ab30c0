// The program's entry: binds the screens, then hands over to start-up, which never returns.
#include "platform/memory.h"
#include "shell/media/image_steps.h"
#include "shell/screen_table.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  platform::mapLargeBlocksApart();
  bindScreenTable();
  mainProgram(argc, argv, {prepareStartupPictures, setupFirstScreens});
}
