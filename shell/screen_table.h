// The program's screens: which routines the dispatchers run for each screen number.
#pragma once

// Fills the dispatcher's table; a screen left out draws nothing and ignores input.
void bindScreenTable();
// Builds the widgets of the two screens that can come first (cannot continue, initialisation).
void setupFirstScreens();
