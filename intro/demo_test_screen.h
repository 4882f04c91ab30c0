// The demonstrated test screen: a mock-up of the Pelmora Test that the topics draw every frame with a
// screen number (the moment of the question cycle), two switches and a frame count. It reads the Demo
// variables, sounds the tones it queues and, asked to, keeps the question clock and the error count.
//
// Screens: 1 idle question, 2 reference tone, 3 count-down, 4 question, 5 answer and feedback, 6 feedback
// without the first highlight of the answer. The feedback of screens 5 and 6 by frame:
//   0..39     the answer logged
//   40..189   feedback: right (the tested tone), time-out (the tested tone), wrong (the answer twice, then
//             the tested tone); jumps to 190 at frame 90 (right, time-out) or 150 (wrong). Its events,
//             highlights and titles are the test's feedback timeline 103 frames on (frame 40 is its 143).
//   190..339  the statistic after a tenth answer, or "Continue" (jumps to 250, which starts the next topic)
//   340       the end: the narration and music sources stopped
// The lesson passes frames up to 149 to screens 5 and 6 and keeps screen 4's clock below 140, so it never
// reaches the jumps, the statistic step or the time-out halt; the in-process runs check that.
#pragma once

#include <cstdint>
#include <string>

// --- screen 4: the phase by the question's frame, within the test's own bounds of the answer window's phases -----
// Pure: the phase (1 get ready, 2 tone, 3 extra time, 4 timed out) of a frame counted from the question's start.
int32_t phaseOfQuestionFrame(int32_t frame);

// --- the add-distance texts of screen 4's distance panel ---------------------------------------------------
struct PanelText {
  std::string text;  // empty: none
  int32_t x;
  int32_t y;
};
struct AddDistanceTexts {
  PanelText octaves;
  PanelText halfSteps;
  PanelText cents;
};
// Pure: the texts for a distance of areas at a sensitivity 1..12 (another halts 7235); an octave count
// outside -4..4 gets no octave text.
AddDistanceTexts addDistanceTexts(int32_t sensitivity, int32_t distance);

// --- the feedback of screens 5 and 6 ----------------------------------------------------------------------------
enum class DemoOutcome : int32_t {
  Right = 0,
  Timeout = 1,
  Wrong = 2,
};
// Pure: the outcome the demonstrated values stand for.
DemoOutcome feedbackOutcome(uint8_t timeout, int32_t answerArea, int32_t testedArea);

enum class FeedbackTone : int32_t {
  None = 0,
  Tested = 1,        // the tested area's tone, 2000 ms
  Answer = 2,        // the answer's tone, 1000 ms, when the answer has a frequency
  AnswerAgain = 3,   // the queued answer tone once more, when it has a frequency
};
// What happens at one frame of the feedback (frames 40..189), and how the two areas are drawn in it.
struct FeedbackFrame {
  bool stopVoices;
  FeedbackTone tone;
  bool updateMaxTime;   // DemoMaxAnswerTime := the answer's time when larger
  bool countError;      // with the clock switch, DemoAllowedErrors - 1
  int32_t jumpTo;       // 0: none
  int32_t answerFill;   // -1: the answer is not drawn
  int32_t answerOutline;
  bool answerWobbles;
  int32_t testedFill;   // -1: the tested area is not drawn
  int32_t testedOutline;
  bool testedWobbles;
  bool expectedPointShown;  // with the distance test: the right point (6, 0, 3)
  bool answerPointShown;    // with the distance test and no time-out: the answer's point (7, 0, 2)
};
// Pure: the feedback frame of an outcome at frame 40..189.
FeedbackFrame feedbackFrameOf(DemoOutcome outcome, int32_t frame);

// Pure: the title of screens 5 and 6 at a frame, and its colour index (see the .cpp); empty for none.
std::string feedbackTitle(int32_t frame, DemoOutcome outcome, int32_t answerCount);

// --- texts ---------------------------------------------------------------------------------------------------------
// "Time gone=" + seconds with two decimals + " sec"; empty in a phase that shows none.
std::string timeGoneText(int32_t phase, int32_t questionFrames, int32_t answerTimeMs);
// " = " + seconds with two decimals + " Sec".
std::string answerSecondsText(int32_t answerTimeMs);
// "Last Pitch=" with the reference's note name and cents text, and where it stands.
PanelText lastPitchText(const std::string& noteName, const std::string& centsText);
// The reference screen's second line: C4 at sensitivities 1, 2 and 4, A4 at 3 and 5..12; another halts 7242.
std::string referenceSoundText(int32_t sensitivity);
// The reference screen's highlighted area at sensitivity 5: 82 (C4) or 91 (A4); stopNumber for another sensitivity.
int32_t referenceToneArea(int32_t sensitivity, int32_t stopNumber);
// "Prepare for Grid Sensitivity " and the sensitivity's name.
std::string prepareText(int32_t sensitivity);

// A grid sensitivity 0..13 as an index of the sensitivity tables, and its name; another halts 7246.
int32_t sensitivityIndex(int32_t sensitivity);
const char* sensitivityName(int32_t sensitivity);

// --- kept for the program's life: the jumps of the clock that the screen itself made (setFrameClock at
// frames 90, 150, 190 and 250, or the next topic at 250); the lesson's runs expect none ---------------------
extern int32_t DemoScreenJumps;

void drawDemoTestScreen(int32_t screen, uint8_t withTone, uint8_t withClock, int32_t frame);
