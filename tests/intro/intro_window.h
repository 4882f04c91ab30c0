// Screen 8 in a real window on the generated data folder: the folders the program builds from the
// environment (the rig's data folder), the window and the sound devices, the pictures the screen takes from
// the start-up packs, and one display call at a time.
#pragma once

#include <string>
#include <vector>

namespace intro_window {

// Everything the program has when the lesson loading enters screen 8 for lesson 1.
void open();
// A rectangle of the window's pixels, RGB rows from the bottom.
struct Region {
  int x, y, width, height;
  std::vector<unsigned char> rgb;
};
// One frame through the program's painter; with a path, the frame is also saved as a PNG before its swap,
// and with a region, that rectangle is read back before the swap.
void display(const std::string& screenshot = "", Region* region = nullptr);
// Whole frames until the state changes or the limit is reached.
void displayUntilState(int state, int limit);
// One frame of the screen's logic without drawing it (cues, sounds and pictures as ever).
void displayUndrawn();

}  // namespace intro_window
