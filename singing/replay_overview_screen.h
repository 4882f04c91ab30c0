// The replay options screen (screen 23, "Replay Overview:"): the options with which a take is replayed, the
// start of the replay (screen 24), the WAV export of the take, and the way back to the lesson choice or to a
// repetition of the lesson. Opened from the results with the options hidden, it starts the replay at once.
#pragma once

#include <cstdint>
#include <string>

#include "shell/screen_routines.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/toolkit_state.h"
#include "singing/replay_options.h"

inline constexpr int32_t ReplayOverviewWorkingPhase = 1;
inline constexpr int32_t ReplayOverviewFrameWrap = 19000;

// Action codes besides the toolkit's.
enum ReplayOverviewCode : int32_t {
  ReplayStartCode = 27,
  SongPartVoiceMenuCode = 28,
  GuitarChordsCode = 33,
  AlertAnswer1Code = 37,
  AlertAnswer2Code = 38,
  PitchSensitivityFieldCode = 39,
  BeatAccuracyFieldCode = 40,
  FirstDisplaySwitchCode = 41,  // 41..47, the seven display switches
  BeatClicksMenuCode = 48,
  AccompanimentCode = 49,
  ReplayChangeLessonCode = 50,
  ReplayRepeatLessonCode = 51,
  CountOffMenuCode = 56,
  RhythmKickCode = 57,
  BlindExerciseCode = 58,
  ExportCode = 59,
  NoteTextMenuCode = 60,
};

// The owners of the choice list on this screen.
enum ReplayListOwner : int32_t {
  SongPartVoiceList = 1,
  BeatClicksList = 2,
  ReferenceNoteList = 3,   // its menu is never shown
  AssistanceVoiceList = 4, // its menu is never shown
  CountOffList = 5,
  NoteTextList = 6,
};

inline constexpr int32_t StopReplayOverviewLesson = 9001;  // set up for a lesson other than 1..3
inline constexpr int32_t StopReplayOverviewExport = 9007;  // an export outcome the page has no alert for
inline constexpr int32_t ReplayOverviewPicture = 4;

struct ReplayOverviewWidgetRecords {
  // --- shown, in the order of the chain ---
  Widget replay;
  Widget changeLesson;
  Widget repeatLesson;
  Widget exportRecording;
  Widget rhythmKick;
  Widget blindExercise;
  Widget countOffMenu;
  Widget pitchSensitivity;  // entry 3
  Widget beatAccuracy;      // entry 4
  Widget displaySwitches[DisplaySwitchCount];
  Widget noteTextMenu;
  Widget songPartVoiceMenu;
  Widget guitarChords;
  Widget beatClicksMenu;
  Widget accompaniment;
  // --- made but neither drawn nor reached by any input ---
  Widget listen;
  Widget info;
  Widget referenceNoteMenu;
  Widget assistanceVoiceMenu;
  Widget waitTilHit;
  Widget rewindOnFailedPart;
  Widget songTempo;      // entry 1
  Widget transposition;  // entry 2
};

// --- kept for the program's life ------------------------------------------------------------------------
extern ScreenVariables ReplayOverviewVariables;  // ScreenPhase 0 entry, 1 the page
extern ReplayOverviewWidgetRecords ReplayOverviewWidgets;
extern uint8_t ReplayOverviewFromResults;  // the results opened the screen: the replay may start at once

// Pure: the type line of an ExerciseType, "" for the types without one.
std::string replayExerciseTypeText(int32_t exerciseType);

void setupReplayOverview();
void finishReplayOverview();
void handleReplayOverviewMouse(int button, int state, int x, int y);
void runReplayOverviewAction();
void drawReplayOverviewWidgets();
void displayReplayOverview();
extern const ScreenRoutines ReplayOverviewRoutines;  // bound to ReplayOverviewScreen by the screen table
// Loads the take and starts the replay; a take that cannot be read leaves the page up with an alert naming its
// file. Whether the replay started.
bool startReplayFromOverview();
