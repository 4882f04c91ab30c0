// The screen table of the program.
#include "shell/screen_table.h"

#include "shell/dispatcher.h"

void bindScreenTable() {}

void setupFirstScreens() {}
