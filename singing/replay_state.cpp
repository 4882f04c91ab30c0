// The replay's shared state.
#include "singing/replay_state.h"

SheetViewRecord SheetView = {};
SheetShiftRecord SheetShift = {};
int32_t FirstVisibleNote = 0;
BeatMarkerTrailRecord BeatMarkerTrail = {};
int32_t NextCountMark = 0;
int32_t NextMelodyNote = 0;
int32_t NextChord = 0;
int32_t MelodySounding = 0;
int32_t ChordSounding = 0;
int32_t ClickSounding = 0;
int32_t CountOffBeat = 0;
int32_t AccompanimentOffset = 0;
int32_t SongTime = 0;
int32_t SongTimeOffset = 0;
int32_t CurrentNoteIndex = 0;
int32_t BlockCounter = -1;
int32_t BlockStartSample = 0;

ReplayScoreCounters ReplayScores = {};
int32_t HitStreak = 0;
int32_t WaitedBlocks = 0;
int32_t NoteStartPitchHits = 0;
int32_t NoteStartPart = 0;
uint8_t AccompanimentPaused = 0;
int32_t AccompanimentRewindBlocks = 0;
int32_t ReplayPartIndex = 0;
int32_t PartEndBlock = 0;
int32_t ReplayAnalysisPosition = 0;
int32_t RescoreBlock = 0;
