// The display and input dispatchers: every GLUT callback goes to the routines of the current screen.
#pragma once

#include <cstdint>

#include "shell/frame_report.h"
#include "shell/globals.h"
#include "shell/screen_routines.h"

// Indexed by screen number; filled once before the main loop by the program's screen table.
extern ScreenRoutines ScreenTable[ScreenSlotCount];
void bindScreen(int32_t screenNumber, const ScreenRoutines& routines);
// Builds another screen's widgets before a screen hands over to it: screens know each other by number. A
// screen without a set-up in its record halts with StopScreenWithoutSetup.
void setupScreen(int32_t screenNumber);
inline constexpr int32_t StopScreenWithoutSetup = 267;

// Hands one event to a screen: to its own handler, else to its widget set; a screen with neither ignores it.
void routeKey(const ScreenRoutines& screen, unsigned char key, int x, int y);
void routeSpecialKey(const ScreenRoutines& screen, int key, int x, int y);
void routeMouse(const ScreenRoutines& screen, int button, int state, int x, int y);
void routeMotion(const ScreenRoutines& screen, int x, int y);
void routePassiveMotion(const ScreenRoutines& screen, int x, int y);

// Runs the current screen's display once; a display that a display routine causes is dropped.
void dispatchDisplay();
void dispatchKey(unsigned char key, int x, int y);
void dispatchSpecialKey(int key, int x, int y);
void dispatchMouse(int button, int state, int x, int y);
void dispatchMotion(int x, int y);
void dispatchPassiveMotion(int x, int y);
void handleReshape(int width, int height);
void ignoreEntry(int state);
