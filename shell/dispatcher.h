// The display and input dispatchers: every GLUT callback goes to the routines of the current screen.
#pragma once

#include <cstdint>

#include "shell/frame_report.h"
#include "shell/globals.h"

// The routines of one screen. A null routine means the screen has none: nothing is drawn or handled.
// page, which only screens with pages have, tells the rig's report what the frame just drawn showed.
struct ScreenRoutines {
  void (*display)();
  void (*key)(unsigned char key, int x, int y);
  void (*specialKey)(int key, int x, int y);
  void (*mouse)(int button, int state, int x, int y);
  void (*motion)(int x, int y);
  void (*passiveMotion)(int x, int y);
  ShownPage (*page)() = nullptr;
};

// Indexed by screen number; filled once before the main loop by the program's screen table.
extern ScreenRoutines ScreenTable[ScreenSlotCount];
void bindScreen(int32_t screenNumber, const ScreenRoutines& routines);

// Runs the current screen's display once; a display that a display routine causes is dropped.
void dispatchDisplay();
void dispatchKey(unsigned char key, int x, int y);
void dispatchSpecialKey(int key, int x, int y);
void dispatchMouse(int button, int state, int x, int y);
void dispatchMotion(int x, int y);
void dispatchPassiveMotion(int x, int y);
void handleReshape(int width, int height);
void ignoreEntry(int state);
