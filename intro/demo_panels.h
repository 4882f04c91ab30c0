// The demonstrated panels: the trainer's option list, the score formula, a sample score overview and the
// options pages of the Pelmora Test and the trainer. Every value shown is a fixed sample, apart from the
// current user's tessitura.
#pragma once

#include <cstdint>
#include <string>

#include "grid/render/render_instance.h"

// --- pure ------------------------------------------------------------------------------------------------
// What a settings page sets before it draws its panel: its title, the four octave flags and the values of
// the octave toggles "2".."5" (-1 leaves one as it is). Pages outside 1..10 are not known.
enum class SettingsPanelKind : int32_t {
  None = 0,
  Test = 1,     // drawTestOptionPanel
  Trainer = 2,  // drawTrainerOptionPanel
};
struct SettingsPage {
  SettingsPanelKind panel;
  const char* title;
  bool setsFlags;
  uint8_t octaveFlags[OctaveToggleCount];
  int8_t toggleValues[OctaveToggleCount];
};
SettingsPage settingsPageOf(int32_t page);

// The sample score of a score-overview variant: 8592, 384, 0 for another.
int32_t sampleScore(int32_t variant);
// The result line of a passed level 0..13 and whether it is the red one; another level halts 7011.
struct ScoreResult {
  std::string text;
  bool failed;
};
ScoreResult scoreResultOf(int32_t level);
// The overview's time line: the result, " Your Maximum Time used: ", the time with one decimal, " sec;".
std::string scoreTimeLine(const ScoreResult& result, double maxTime);
// The current user's tessitura name, "" for a tessitura outside 0..3.
const char* tessituraNameOf(int32_t tessitura);

// --- drawing -------------------------------------------------------------------------------------------------
// item: the options shown, the last of them red; 0 the title only, below 0 the box only.
void drawDartvelOptionList(int32_t x, int32_t y, int32_t item);
void drawScoreFormula(int32_t x, int32_t y, int32_t item);
void drawDemoScoreOverview(int32_t variant, int32_t level, int32_t zero, double maxTime);
void drawDemoSettingsPanel(int32_t page, int32_t frame);
void drawTrainerOptionPanel();
void drawTestOptionPanel();
