// Global state owned by the shell: the screen, the window, the frame schedule, the capture clock, the folders.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <random>
#include <string>

#include "shell/audio_clock.h"  // SampleRate and BlockSamples, which the clocks below count in

// Screen numbers; every other value has no screen (nothing drawn, input ignored).
enum ScreenNumberValue : int32_t {
  InitialisationScreen = 0,
  CannotContinueScreen = 1,
  FirstTimeUseScreen = 2,
  UserManagementScreen = 3,
  AboutScreen = 4,
  LessonChoiceScreen = 6,
  IntroductionScreen = 8,
  LessonLoadingScreen = 11,
  ExerciseOptionsScreen = 12,
  LessonOverviewScreen = 14,
  ExerciseInfoScreen = 15,
  ListenSampleScreen = 16,
  ExercisePauseScreen = 17,
  PelmoraTestScreen = 18,
  EmptyScreen = 19,
  StatisticsScreen = 20,
  ScoreOverviewScreen = 22,
  ReplayOverviewScreen = 23,
  ReplayScreen = 24,
  ExitRequest = 25,
};
inline constexpr int32_t ScreenSlotCount = 26;  // screen numbers 0..25

// Why the cannot-continue screen shows.
inline constexpr int32_t ErrorKindNone = 0;
inline constexpr int32_t ErrorKindNoSoundInput = 1;

inline constexpr int32_t InitialWindowWidth = 1124;
inline constexpr int32_t InitialWindowHeight = 765;
inline constexpr int32_t InitialWindowX = 25;
inline constexpr int32_t InitialWindowY = 25;
inline constexpr char WindowTitle[] = "Pelmora-Test";

// The microphone's device buffer: 5 s.
inline constexpr int32_t CaptureBufferSamples = 220500;

struct WindowSizeRecord {
  int32_t width;
  int32_t height;
};

struct DelayRequestRecord {
  uint8_t flag;   // a one-shot request of the replay screen is pending
  int32_t clock;  // the CaptureClock value at which it was made
};

inline constexpr int EventDeadlineCount = 3;  // click or beat, melody note, chord

// --- kept for the program's life -------------------------------------------------------------
extern int32_t ScreenNumber;          // the current screen; 25 asks for the end
extern WindowSizeRecord WindowSize;   // follows every reshape; turns GLUT's top-down y into bottom-up
extern int32_t ErrorKind;             // why the cannot-continue screen shows
extern std::string DataFolder;        // root of everything the program reads and writes, ends in "/"
extern std::string SoundsFolder;      // DataFolder + "sounds/"
extern std::string ImagesFolder;      // DataFolder + "images.prod/"
extern double SpeedFactor;            // scroll speed of the song sheet; the lesson loader replaces it
extern std::mt19937 RandomGenerator;  // the program's one generator, seeded at start-up

// --- frame schedule (the animated screens restart it on entry) -------------------------------
extern int32_t TimerInterval;    // ms of the last arming
extern int32_t LastDisplayTime;  // elapsed ms taken around the last display
extern int32_t LastArmTime;      // elapsed ms at the last arming
extern int32_t TickCount;        // periods counted since ScheduleOrigin
extern int32_t ScheduleOrigin;   // elapsed ms at which the fixed schedule starts
extern uint8_t DisplayBusy;      // re-entry guard of the display dispatcher

// --- capture clock (only while the microphone captures) --------------------------------------
extern ALCdevice* CaptureDevice;  // the default microphone, opened at start-up
extern ALCenum CaptureSamplesEnum;  // the ALC enum named "ALC_CAPTURE_SAMPLES"
extern uint8_t CaptureRunning;
extern int32_t CaptureClock;      // ms of captured audio
extern int32_t SamplesConsumed;   // captured samples taken from the device so far
extern int32_t NextBlockTime;     // capture-clock ms at which the next block is due
extern uint8_t BlockWakePending;  // the armed wake is a block wake
extern int32_t DeadlineWakeCount; // deadline wakes in a row
extern int32_t EventDeadlines[EventDeadlineCount];  // capture-clock ms of the replay's next events
extern uint8_t DeadlineWake;      // the current frame is a deadline wake
extern DelayRequestRecord DelayRequest;

// --- playback ---------------------------------------------------------------------------------
extern ALCdevice* PlaybackDevice;
extern ALCcontext* PlaybackContext;
