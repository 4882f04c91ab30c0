// The cannot-continue screen (screen 1): why the program cannot work here, and a button that ends it.
#pragma once

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables CannotContinueVariables;
extern Widget CannotContinueCloseButton;

// The explanation of one ErrorKind: three lines, empty for a kind without one.
struct CannotContinueExplanation {
  const char* first;   // at y 620
  const char* second;  // at y 420
  const char* third;   // at y 400
};
CannotContinueExplanation cannotContinueExplanation(int32_t errorKind);

void setupCannotContinue();
void handleCannotContinueSpecialKey(int key, int x, int y);
void drawCannotContinueButtons();
void runCannotContinueAction();
void displayCannotContinue();
extern const ScreenRoutines CannotContinueRoutines;  // bound to CannotContinueScreen by the screen table
