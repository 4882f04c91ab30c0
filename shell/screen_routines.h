// The routine record of one screen: what the dispatchers run for it. Each screen's own file defines its
// record; the screen table binds it to the screen's number.
#pragma once

#include "shell/frame_report.h"

// A null routine means the screen has none: nothing is drawn or handled.
// page, which only screens with pages have, tells the rig's report what the frame just drawn showed.
// setup builds the screen's widgets afresh; it is named for the screens that another screen sets up before it
// hands over to them, which calls it by the screen's number (setupScreen).
struct ScreenRoutines {
  void (*display)();
  void (*key)(unsigned char key, int x, int y);
  void (*specialKey)(int key, int x, int y);
  void (*mouse)(int button, int state, int x, int y);
  void (*motion)(int x, int y);
  void (*passiveMotion)(int x, int y);
  ShownPage (*page)() = nullptr;
  void (*setup)() = nullptr;
};
