// The replay screen's own state.
#include "singing/replay_screen_state.h"

// The screen starts at preparation, and Quit returns it there, so each entry to the screen
// re-scores the take before anything plays.
int32_t replayprogress = ReplayPreparation;
ReplayWidgetRecords ReplayWidgets = {};
int32_t ReplayPendingAction = 0;
int32_t ReplayDeferredAction = 0;
int32_t ReplayFont = CaptionFont;
uint8_t ReplayStarted = 0;
uint8_t ResumeRequested = 0;
uint8_t SeekRequested = 0;
SheetFrameView FrozenView = {};
int32_t ReplayPlaybackOffset = 0;
int32_t CountOffBlock = -1;
int32_t CountOffLastBlock = 0;
int32_t CountOffStart = 0;
SavedReplayRecord SavedReplayState = {};
