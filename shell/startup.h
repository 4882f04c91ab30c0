// Start-up: folders, log, sound devices, the capture probe, the window and the main loop.
#pragma once

#include <cstdint>
#include <string>

// The window's clear colour: a light grey.
inline constexpr float ClearGrey = 0.9f;

// Capture probe: the enum lookups and the opening of the default microphone. Without a microphone
// the first screen becomes the cannot-continue screen (ErrorKind 1); OpenAL errors halt (263-266).
void probeCapture();

// Opens the default playback device and makes a context current on it.
void openPlayback();

// The folders below the data folder, as the program names them (the data generator writes them by these names).
inline constexpr char SoundsFolderName[] = "sounds/";
inline constexpr char ImagesFolderName[] = "images.prod/";

// Folder paths under the application-data folder. Without an application-data folder the program ends with
// LogNameFailedExitCode and a line on standard error.
void buildFolderPaths();

// Clears the colour buffer and sets the window-pixel projection, y upwards, depths 0..-16.
void initProjection();
// Flushes and swaps the window's buffers: the frame shows, and FramesShown counts it.
void showFrame();

// A rectangle of the window in window pixels, y upwards.
struct WindowPart {
  int32_t x, y, width, height;
};
// Shows a part of the back buffer on the window and leaves the back buffer as it is, so that the next frame
// may draw only what changed in it; FramesShown and FramePartsShown count it. Where the window system cannot
// show a part (no GLX_MESA_copy_sub_buffer), the buffers are swapped as showFrame does.
void showFramePart(WindowPart part);
// True when the back buffer holds the whole frame the window shows: frames since then were shown as parts of
// it, the first of them the whole window, and the window was neither exposed nor resized since.
bool backBufferHoldsShownFrame();
// Frames shown as a part of the window, counted since start-up.
extern int32_t FramePartsShown;

// What main hands in: prepareFirstPictures starts reading the first frames' pictures once the folders are
// known, on threads of their own, while the sound device and the window open; buildFirstWidgets builds the
// widgets of the cannot-continue and initialisation screens once the window exists.
struct StartupSteps {
  void (*prepareFirstPictures)();
  void (*buildFirstWidgets)();
};
// The main body: never returns.
[[noreturn]] void mainProgram(int argc, char** argv, const StartupSteps& steps);
