// Start-up: folders, log, sound devices, the capture probe, the window and the main loop.
#pragma once

#include <string>

// The window's clear colour: a light grey.
inline constexpr float ClearGrey = 0.9f;

// Capture probe: the enum lookups and the opening of the default microphone. Without a microphone
// the first screen becomes the cannot-continue screen (ErrorKind 1); OpenAL errors halt (263-266).
void probeCapture();

// Opens the default playback device and makes a context current on it.
void openPlayback();

// Folder paths under the application-data folder. Without an application-data folder the program ends with
// LogNameFailedExitCode and a line on standard error.
void buildFolderPaths();

// Clears the colour buffer and sets the window-pixel projection, y upwards, depths 0..-16.
void initProjection();
// Flushes and swaps the window's buffers: the frame shows, and FramesShown counts it.
void showFrame();

// What main hands in: prepareFirstPictures starts reading the first frames' pictures once the folders are
// known, on threads of their own, while the sound device and the window open; buildFirstWidgets builds the
// widgets of the cannot-continue and initialisation screens once the window exists.
struct StartupSteps {
  void (*prepareFirstPictures)();
  void (*buildFirstWidgets)();
};
// The main body: never returns.
[[noreturn]] void mainProgram(int argc, char** argv, const StartupSteps& steps);
