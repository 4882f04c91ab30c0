// The initialisation screen (screen 0): the program's loader, one numbered step per frame for 360 frames,
// with a loading song and a progress bar; it then hands over to the first-time use or the user management.
#pragma once

#include <AL/al.h>

#include <cstdint>
#include <string>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"
#include "users/screens/loading_songs.h"

inline constexpr int32_t LoadingFrameCount = 360;  // the counter runs 0..360 and never wraps

// Stop numbers of the loader.
inline constexpr int32_t LoadingSongBuffersStop = 5252;
inline constexpr int32_t LoadingSongSourcesStop = 5253;
inline constexpr int32_t LoadingFrameStop = 5255;  // a loading frame outside the schedule

// What one loading frame does besides drawing.
enum LoadingWork : int32_t {
  LoadingNothing = 0,
  StartLoadingSong = 1,
  SetUpFirstTimeUse = 2,
  LoadImages6 = 3,
  ContinueImages6 = 4,
  LoadImages7 = 5,
  LoadSoundBank = 6,
  SetUpOtherScreens = 7,
};

// Pure: the work of loading frame n (0..359) and how many loading lines it shows (0..6).
LoadingWork loadingWorkOf(int32_t frame);
int32_t loadingLinesShown(int32_t frame);
// Pure: the filled length of the 250-pixel progress bar in loading frame n.
float progressBarLength(int32_t frame);

// --- kept for the program's life ------------------------------------------------------------------
extern ScreenVariables InitialisationVariables;
extern Widget InitialisationExitButton;
extern int32_t NextScreenAfterLoading;  // 2 first-time use, 3 user management
extern ALuint LoadingSongBuffers[2];    // only the first of each is used
extern ALuint LoadingSongSources[2];
extern std::string LoadingSongFile;
extern uint8_t FirstPicturesLoaded;     // the figure's and the alert box's pictures

// The pictures that every screen draws: the animated figure's frames ("Images8") and the alert box's
// pictures ("Images9"). The first loading frame reads them, and so does the cannot-continue screen, which
// comes instead of the loading. Once per run: later calls find FirstPicturesLoaded set.
void loadFigureAndAlertPictures();
// The users-file test of the first frame: a usable users file is loaded with the score file and leads
// to the user management, anything else to the first-time use.
void chooseScreenAfterLoading();

// Draws loading frame n's page whole into the back buffer, as the window shows it, without its work.
void drawLoadingPage(int32_t frame);

void setupInitialisation();
void drawInitialisationButtons();
void runInitialisationAction();
void displayInitialisation();
extern const ScreenRoutines InitialisationRoutines;  // bound to InitialisationScreen by the screen table
