// The demonstrated panels: option list, score formula, score overview, settings pages.
#include "intro/demo_panels.h"

#include <cstdio>
#include <iterator>

#include "grid/model/grid_tables.h"
#include "intro/demo_test_screen.h"
#include "intro/grid_render_binding.h"
#include "intro/intro_paint.h"
#include "intro/intro_state.h"
#include "intro/intro_stops.h"
#include "shell/halt.h"
#include "shell/ui/screen_framework.h"
#include "singing/sung_take.h"
#include "test/test_state.h"
#include "users/store/user_data.h"

namespace {
constexpr Colour PanelWhite = {1.0f, 1.0f, 1.0f, 0.9f};
constexpr Colour Ink = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour HighlightRed = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour PageGrey = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour LeaderBlue = {0.0f, 0.0f, 1.0f, 0.4f};
constexpr Colour FailedRed = {1.0f, 0.0f, 0.0f, 0.4f};
constexpr float BoxDepth = -6.0f;
constexpr float RuleDepth = -6.0f;
constexpr float FrameWidth = 5.0f;

// --- the option list and the score formula: a box, a title and lines, the current line red ---
struct ListedPanel {
  // The box's size in pixels and the title's height above the box's bottom, plus the lines and how
  // many of them there are.
  int32_t width, height;
  const char* title;
  int32_t titleY;
  const char* const* lines;
  int32_t lineCount;
};
constexpr int32_t ListTextX = 8;
constexpr int32_t ListLastLineY = 15;
constexpr int32_t ListLineStep = 25;
constexpr const char* DartvelOptions[] = {
    "1. More errors allowed", "2. Force Distance selection", "3. Identify Grid-Distance",
    "4. Octave selection",    "5. Equal tempered setting",   "6. Timeline statistic",
};
static_assert(std::size(DartvelOptions) == 6);
constexpr const char* ScoreFormulaLines[] = {
    "Score =", "(120 - NoOfExercisesToDo) *", "NoOfOctaves *", "((6.0 - MaximumResponsTime)+1) *",
    "(NoOfAllowedErrors+2)",
};
static_assert(std::size(ScoreFormulaLines) == 5);
// The counts 6 and 5 must match the arrays' sizes, which the static_asserts above pin.
constexpr ListedPanel OptionListPanel = {280, 225, "Dartvel Options:", 185, DartvelOptions, 6};
constexpr ListedPanel ScoreFormulaPanel = {400, 200, "Pelmora Score:", 160, ScoreFormulaLines, 5};

void drawListedPanel(const ListedPanel& panel, int32_t x, int32_t y, int32_t item) {
  const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
  const float x1 = static_cast<float>(x + panel.width), y1 = static_cast<float>(y + panel.height);
  IntroPaint->colour(PanelWhite);
  paintQuad(x0, y0, x1, y1, BoxDepth);
  IntroPaint->colour(Ink);
  if (item >= 0) IntroPaint->text(IntroTextKind::Large, panel.title, x + ListTextX, y + panel.titleY, 0);
  for (int32_t k = 1; k <= panel.lineCount && k <= item; ++k) {
    const int32_t lineY = y + ListLastLineY + ListLineStep * (panel.lineCount - k);
    if (k == item) IntroPaint->colour(HighlightRed);
    IntroPaint->text(IntroTextKind::Large, panel.lines[k - 1], x + ListTextX, lineY, 0);
    if (k == item) IntroPaint->colour(Ink);
  }
  // The frame is red and 5 pixels wide on every call, at DepthDecorations, and the width is reset
  // to 1 afterwards.
  IntroPaint->colour(HighlightRed);
  IntroPaint->lineWidth(FrameWidth);
  paintRectangleLoop(x0, y0, x1, y1, DepthDecorations);
  IntroPaint->lineWidth(1.0f);
}

// --- the settings pages ---
constexpr int8_t Keep = -1;
// Page n is entry n - 1. After the kind, title and flag come the four octave flags, which are
// always written, and the four toggle values, where Keep skips one.
constexpr SettingsPage SettingsPages[] = {
    {SettingsPanelKind::Test, "Pelmora Test", true, {1, 1, 1, 1}, {Keep, Keep, Keep, 1}},  // 1: EasyTest clear
    {SettingsPanelKind::Trainer, "Dartvel", true, {1, 1, 1, 1}, {Keep, Keep, Keep, Keep}}, // 2
    {SettingsPanelKind::Test, "Pelmora Test", true, {0, 1, 1, 1}, {Keep, Keep, Keep, 0}},  // 3: EasyTest crossed
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 1, 1, 1}, {1, 0, 0, 0}},             // 4
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 0, 1, 1}, {1, 1, 0, 0}},             // 5
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 0, 1, 0}, {1, 1, 0, 1}},             // 6
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 0, 1, 1}, {1, 1, 0, 0}},             // 7
    {SettingsPanelKind::Trainer, "Dartvel", true, {1, 1, 1, 1}, {0, 0, 0, 0}},             // 8
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 0, 0, 1}, {1, 1, 1, 0}},             // 9
    {SettingsPanelKind::Trainer, "Dartvel", true, {0, 0, 0, 0}, {1, 1, 1, 1}},             // 10
};
constexpr int32_t SettingsPageCount = 10;
static_assert(std::size(SettingsPages) == SettingsPageCount);
constexpr int32_t OptionsPictureX = 110, OptionsPictureY = 180;
constexpr int32_t SettingsTitleX = 110, SettingsTitleY = 680;
constexpr int32_t EasyTestToggle = 3;  // the octave toggle "5" stands for EasyTest on the test's page

// --- the option panels' labels ---
struct PanelLabel {
  const char* text;
  int32_t x, y;
};
constexpr PanelLabel SelectStarting = {"Select Starting ", 935, 524};
constexpr PanelLabel GridSensitivityLabel = {"Grid Sensitivity ", 935, 504};

void label(const PanelLabel& l) { IntroPaint->text(IntroTextKind::Plain, l.text, l.x, l.y, 0); }

// --- the score overview ---
constexpr int32_t Variant1Score = 8592;
constexpr int32_t Variant2Score = 384;
constexpr IntroPoint ScoreRule[] = {{25, 623}, {930, 623}};
// Eight points make four Lines pairs. Each corner is repeated so the segments close the rectangle
// x 25..912, y 532..580.
constexpr IntroPoint ScoreOverviewBox[] = {{25, 532}, {912, 532}, {912, 532}, {912, 580},
                                           {912, 580}, {25, 580}, {25, 580}, {25, 532}};
constexpr IntroPoint ScoreResultBox[] = {{25, 280}, {912, 280}, {912, 280}, {912, 348},
                                         {912, 348}, {25, 348}, {25, 348}, {25, 280}};
constexpr PanelLabel ScoreOverviewLabels[] = {
    {"Lesson:", 30, 560},       {"PersonalScore", 300, 560}, {"Tessit.", 430, 560}, {"HighScore ", 530, 560},
    {"Tessit. ", 620, 560},     {"Who: ", 710, 560},          {"Relative Pitch Score", 30, 540},
};
constexpr PanelLabel ScoreOverviewSamples[] = {
    {"medium", 430, 540}, {"28576", 530, 540}, {"medium", 620, 540},
};
constexpr PanelLabel ScoreOverviewFacts[] = {
    {"No of Octaves covered: 3", 30, 460},
    {"Remaining Allowed errors count: 3", 30, 440},
    {"Maximum time used: 3.44 Sec", 30, 420},
};
constexpr int32_t FirstExerciseType = 0;
}  // namespace

// Pages 1..10 come from the table. Any other page gives kind None, an empty title, all flags 0 and
// all toggles Keep.
SettingsPage settingsPageOf(int32_t page) {
  if (page < 1 || page > SettingsPageCount) return {SettingsPanelKind::None, "", false, {0, 0, 0, 0}, {Keep, Keep, Keep, Keep}};
  return SettingsPages[page - 1];
}

// Variant 1 gives 8592, variant 2 gives 384, and any other variant gives 0.
int32_t sampleScore(int32_t variant) {
  if (variant == 1) return Variant1Score;
  if (variant == 2) return Variant2Score;
  return 0;
}

// A level outside NoGridSensitivity..PassedAll halts with DemoTimeoutStop, carrying the level. The
// failed flag is true only at NoGridSensitivity.
ScoreResult scoreResultOf(int32_t level) {
  if (level < NoGridSensitivity || level > PassedAll) haltWithStop(level, DemoTimeoutStop);
  if (level == NoGridSensitivity) return {"You failed the Pelmora Test", true};
  if (level == PassedAll) return {"Unknown Grid Sensitivity", false};
  return {std::string("You passed the Pelmora Test for a grid sensitivite of ") + sensitivityName(level), false};
}

// The time is printed to one decimal, so 3.44 gives "… Your Maximum Time used: 3.4 sec;".
std::string scoreTimeLine(const ScoreResult& result, double maxTime) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", maxTime);
  return result.text + " Your Maximum Time used: " + seconds + " sec;";
}

// A tessitura outside 0..TessituraCount-1 gives an empty name rather than indexing past the table.
const char* tessituraNameOf(int32_t tessitura) {
  if (tessitura < 0 || tessitura >= TessituraCount) return "";
  return TessituraNames[tessitura];
}

void drawDartvelOptionList(int32_t x, int32_t y, int32_t item) { drawListedPanel(OptionListPanel, x, y, item); }

void drawScoreFormula(int32_t x, int32_t y, int32_t item) { drawListedPanel(ScoreFormulaPanel, x, y, item); }

// The result is computed before anything is drawn, so an out-of-range level halts on an untouched
// page. The score text is drawn twice: in the overview row and, Large, on the session line.
void drawDemoScoreOverview(int32_t variant, int32_t level, int32_t /*zero: not used*/, double maxTime) {
  const ScoreResult result = scoreResultOf(level);
  const int32_t score = sampleScore(variant);
  IntroPaint->colour(PageGrey);
  label({"User:", 30, 630});
  label({"Zibbo", 90, 630});
  label({"Tessitura:", 470, 630});
  label({tessituraNameOf(CurrentTessitura), 605, 630});
  IntroPaint->colour(RuleOlive);
  IntroPaint->shape(IntroShapeKind::Lines, ScoreRule, 2, RuleDepth);
  IntroPaint->colour(ControlGreen);
  label({"Score Overview: ", 30, 587});
  IntroPaint->shape(IntroShapeKind::Lines, ScoreOverviewBox, 8, RuleDepth);
  IntroPaint->colour(PageGrey);
  for (const PanelLabel& l : ScoreOverviewLabels) label(l);
  const std::string scoreText = std::to_string(score);
  label({scoreText.c_str(), 300, 540});
  for (const PanelLabel& l : ScoreOverviewSamples) label(l);
  IntroPaint->colour(LeaderBlue);
  label({"Zibbo", 710, 540});
  const std::string passed = std::string("Pelmora sensitivity passed: ") + sensitivityName(level);
  label({passed.c_str(), 30, 480});
  for (const PanelLabel& l : ScoreOverviewFacts) label(l);
  // The result line is red when the test was failed and green otherwise.
  IntroPaint->colour(result.failed ? FailedRed : ControlGreen);
  IntroPaint->text(IntroTextKind::Plain, scoreTimeLine(result, maxTime), 30, 325, 0);
  label({"Your score for this session: ", 30, 300});
  IntroPaint->text(IntroTextKind::Large, " " + scoreText, 290, 300, 0);
  IntroPaint->shape(IntroShapeKind::Lines, ScoreResultBox, 8, RuleDepth);
  IntroPaint->widget(DemoScorePage.exit);
  // The run-navigation widgets appear only when the first exercise type has a run score above 0.
  // New Test and Repeat Test are always drawn.
  if (runScoreOf(FirstExerciseType, TestRunScore, SungTakeOfRun) > 0) {
    IntroPaint->widget(DemoScorePage.number);
    IntroPaint->widget(DemoScorePage.previous);
    IntroPaint->widget(DemoScorePage.next);
    IntroPaint->widget(DemoScorePage.startTest);
  }
  IntroPaint->widget(DemoScorePage.newTest);
  IntroPaint->widget(DemoScorePage.repeatTest);
  // The choice list is drawn after every widget of the page.
  IntroPaint->choiceList();
}

// Three flags shape the panel. IntroIdentifyGridDistance picks the distance label's text.
// IntroDistanceTest adds the grid-position label and toggle. IntroEqualTemperedCenter adds the
// fixed-note label and menu.
void drawTrainerOptionPanel() {
  IntroPaint->colour(ControlGreen);
  label(SelectStarting);
  label(GridSensitivityLabel);
  label({"Identify Dist.: ", 170, 141});
  label({IntroIdentifyGridDistance ? "Perform Add Test: " : "Do Distance Test: ", 350, 141});
  if (IntroDistanceTest) label({"Show Grid Position: ", 350, 121});
  label({"Select Octaves: ", 565, 141});
  label({"Equal-tempered center: ", 565, 116});
  if (IntroEqualTemperedCenter) label({"Fixed note:", 810, 116});
  IntroPaint->widget(IntroIdentifyGridDistanceToggle);
  IntroPaint->widget(IntroDistanceTestToggle);
  if (IntroDistanceTest) IntroPaint->widget(IntroShowGridPositionToggle);
  for (Widget& toggle : IntroOctaveToggles) IntroPaint->widget(toggle);
  IntroPaint->widget(IntroEqualTemperedCenterToggle);
  if (IntroEqualTemperedCenter) IntroPaint->widget(IntroFixedNoteMenu);
  IntroPaint->widget(IntroSensitivityMenu);
  IntroPaint->widget(IntroIntroductionButton);
  IntroPaint->widget(IntroStatisticsButton);
  IntroPaint->widget(IntroStartTestButton);
}

// The toggle "5" stands for "EasyTest: " here: drawn without its caption, which it gets back afterwards.
void drawTestOptionPanel() {
  IntroPaint->colour(ControlGreen);
  label(SelectStarting);
  label(GridSensitivityLabel);
  label({"EasyTest: ", 715, 141});
  Widget& easyTest = IntroOctaveToggles[EasyTestToggle];
  // The caption is written back as "5" whatever it held before, so the toggle keeps that caption
  // on other pages.
  setShortText(easyTest.caption, "");
  IntroPaint->widget(easyTest);
  setShortText(easyTest.caption, "5");
  IntroPaint->widget(IntroSensitivityMenu);
  IntroPaint->widget(IntroIntroductionButton);
  IntroPaint->widget(IntroStartTestButton);
}

// The options picture is drawn even for a None page. Each call writes the page's flags over the
// shared IntroOctaveFlags. A toggle marked Keep shows whatever an earlier page left, so after page
// 1 sets toggle 3 to 1, page 2 still shows it set.
void drawDemoSettingsPanel(int32_t page, int32_t /*frame: not used*/) {
  IntroPaint->octaveOptionsPicture(OptionsPictureX, OptionsPictureY);
  const SettingsPage settings = settingsPageOf(page);
  if (settings.panel == SettingsPanelKind::None) return;
  IntroPaint->colour(PageGrey);
  IntroPaint->text(IntroTextKind::Large, settings.title, SettingsTitleX, SettingsTitleY, 0);
  for (int32_t i = 0; i < OctaveToggleCount; ++i) {
    IntroOctaveFlags[i] = settings.octaveFlags[i];
    if (settings.toggleValues[i] != Keep) IntroOctaveToggles[i].value = settings.toggleValues[i];
  }
  if (settings.panel == SettingsPanelKind::Test) {
    drawTestOptionPanel();
  } else {
    drawTrainerOptionPanel();
  }
  IntroPaint->choiceList();
}
