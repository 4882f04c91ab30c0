// The about screen (screen 4): the program's name and version, and a button back to the user management.
#pragma once

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"

// The version text of the initialisation and about screens.
inline constexpr char ProgramVersion[] = "Pelmora Test version 1.00 (Windows) 2018/10/23 13:24:25";

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables AboutVariables;
extern Widget AboutCloseButton;

void setupAbout();
void drawAboutButtons();
void runAboutAction();
void displayAbout();
extern const ScreenRoutines AboutRoutines;  // bound to AboutScreen by the screen table
