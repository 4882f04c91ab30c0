// The replay options screen: its widgets and hints, the input handlers of its widget set, the actions that set
// the options, check the typed numbers and leave the screen, and the page.
#include "singing/replay_overview_screen.h"

#include <iterator>
#include <string>

#include "notation/chord_labels.h"
#include "notation/exercise_parts.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/figure.h"
#include "shell/ui/toolkit.h"
#include "singing/recording_files.h"
#include "singing/replay_ports.h"
#include "singing/replay_state.h"
#include "users/store/user_data.h"

// --- constants -------------------------------------------------------------------------------------------------
namespace {
// The order is x0, x1, y0, y1, which is the order make and the group frames pass on.
struct Rect {
  int32_t x0, x1, y0, y1;
};
// Replays exist for lessons 1..3 only: set-up halts outside this range, and starting a replay
// returns false.
constexpr int32_t FirstReplayLesson = 1, LastReplayLesson = 3;
constexpr double MsPerMinute = 60000.0;
constexpr double BeatMarkerStep = 30.0;
constexpr double SheetSpeedBase = 2100.0, SheetSpeedScale = 0.034, SheetWidthPixels = 1280.0;

constexpr Colour PageBlack = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour HeadingGreen = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr Colour PageRule = {0.5f, 0.5f, 0.1f, 0.4f};
constexpr float LineDepth = -6.0f;
constexpr char Headline[] = "Choose the options with which you want to replay the exercise";

// Short names for the screen's widget records and variables, which every routine below reads and
// changes.
ReplayOverviewWidgetRecords& W = ReplayOverviewWidgets;
ScreenVariables& V = ReplayOverviewVariables;

// The shown widgets in the order of the chain and of the pointer's tests, with their codes and hints.
const WidgetBinding Shown[] = {
    {&W.replay, ReplayStartCode, "Release Button to start the exercice with the selected options",
     "Click to start the exercice with the selected options"},
    {&W.changeLesson, ReplayChangeLessonCode, "Release Button to exit the program",
     "Click to return to the lessons choice menu"},
    {&W.repeatLesson, ReplayRepeatLessonCode, "Release Button to repeat lesson", "Click to repeat the lesson"},
    {&W.exportRecording, ExportCode, "Release Button to export the recording of this exercise",
     "Click to export the recording of this exercise"},
    {&W.rhythmKick, RhythmKickCode, "Release Button to set Zibbo kicking the baton when a new note starts",
     "Click to set Zibbo kicking the baton when a new note starts"},
    {&W.blindExercise, BlindExerciseCode, "Release Button to play the exercise from heart (no notes are shown)",
     "Click to play the exercise from heart (no notes are shown)"},
    {&W.countOffMenu, CountOffMenuCode, "Release Button to choose from the count off possibilities",
     "Click to choose from the count off possibilities"},
    {&W.pitchSensitivity, PitchSensitivityFieldCode,
     "Release Button to set the pitch sensitivity (Pitch deviation still counted as correct)",
     "Click to set the pitch sensitivity (Pitch deviation still counted as correct)"},
    {&W.beatAccuracy, BeatAccuracyFieldCode,
     "Release Button to set beat accuracy (on beat deviation still counted as correct)",
     "Click to set beat accuracy (on beat deviation still counted as correct)"},
    {&W.displaySwitches[0], FirstDisplaySwitchCode + 0, "Release Button to set the display to plot your pitch",
     "Click to set the display to plot your pitch"},
    {&W.displaySwitches[1], FirstDisplaySwitchCode + 1,
     "Release Button to set the display to plot the loudness around the pitch",
     "Click to set the display to plot the loudness around the pitch curve"},
    {&W.displaySwitches[2], FirstDisplaySwitchCode + 2, "Release Button to show the amplitude progression",
     "Click to show the amplitude progression curve"},
    {&W.displaySwitches[3], FirstDisplaySwitchCode + 3,
     "Release Button to show On-Beat feedback (correct, too early, too late)",
     "Click to show On-Beat feedback (correct, too early, too late)"},
    {&W.displaySwitches[4], FirstDisplaySwitchCode + 4, "Release Button to display how to count the notes",
     "Click to display how to count the notes"},
    {&W.displaySwitches[5], FirstDisplaySwitchCode + 5, "Release Button to see a scope-like loudness curve",
     "Click to see a scope-like loudness curve"},
    {&W.displaySwitches[6], FirstDisplaySwitchCode + 6, "Release Button to hide Zibbo", "Click to hide Zibbo"},
    {&W.noteTextMenu, NoteTextMenuCode, "Release Button to choose Additional Text", "Click to choose additional text"},
    {&W.songPartVoiceMenu, SongPartVoiceMenuCode, "Release Button to choose the voice of the melody team-player",
     "Click to choose the voice of the melody team-player"},
    {&W.guitarChords, GuitarChordsCode, "Release Button to activate guitar chord accompaniment",
     "Click to activate guitar chord accompaniment"},
    {&W.beatClicksMenu, BeatClicksMenuCode, "Release Button to choose accompanying click counting",
     "Click to choose accompanying click counting"},
    {&W.accompaniment, AccompanimentCode, "Release Button to have an accompaniment playing along with you",
     "Click to have an accompaniment playing along with you"},
};
// ReplayWidgetIndex is W.replay's place in Shown, and the chain built in createShownWidgets
// follows the same order.
constexpr int32_t ShownCount = 21;
static_assert(std::size(Shown) == ShownCount);
constexpr int32_t ReplayWidgetIndex = 0;

// The labels drawn beside the shown widgets.
struct PageText {
  const char* text;
  int32_t x, y;
};
// The labels are drawn on their own and not indexed by Shown, so there are 20 labels for 21
// widgets.
constexpr PageText Labels[] = {
    {"Replay Exercise ......", 470, 160},
    {"Exit Replay ..........", 470, 138},
    {"Recording ............", 470, 116},
    {"Rhythm-Kick ....................", 30, 414},
    {"Blind-Exercise .................", 30, 392},
    {"CountOff .......................", 30, 326},
    {"Pitch Sensitivity ..............", 30, 260},
    {"Beat Accuracy ..................", 30, 238},
    {"Pitch progression .............", 470, 568},
    {"Pitch with AmplitudeEnvelope ..", 470, 546},
    {"Amplitude Progression .........", 470, 524},
    {"OnBeat Hints ..................", 470, 502},
    {"Counting Hints ................", 470, 480},
    {"Scope .........................", 470, 458},
    {"ZibboTheCat ...................", 470, 436},
    {"Text Display ................... ", 470, 416},
    {"SongPart Voice ................", 470, 350},
    {"Play GuitarChords .............", 470, 328},
    {"BeatClicks ....................", 470, 306},
    {"Play Accompaignment ...........", 470, 284},
};
static_assert(std::size(Labels) == 20);

// The framed groups of the page: heading, frame and the lines of text inside.
struct PageGroup {
  PageText heading;
  Rect frame;
};
constexpr PageGroup Groups[] = {
    {{"Replay Overview:", 30, 595}, {25, 452, 515, 588}},
    {{"Replay Options:", 30, 485}, {25, 452, 233, 478}},
    {{"Display Options:", 470, 595}, {465, 928, 410, 588}},
    {{"Sound Options:", 470, 377}, {465, 928, 233, 370}},
    {{"Control:", 470, 187}, {465, 928, 110, 180}},
};
static_assert(std::size(Groups) == 5);
constexpr PageText OverviewLines[] = {
    {"You may listen to your exercise as many times", 30, 568},
    {"as you wish. By changing the sensitivity", 30, 546},
    {"option, you can see the score at that setting.", 30, 524},
};
static_assert(std::size(OverviewLines) == 3);

struct TypeLine {
  int32_t type;
  const char* text;
};
// Both interval types show the same text; replayExerciseTypeText gives "" for any type not listed.
constexpr TypeLine TypeLines[] = {
    {PitchExercise, "Exercise Type: Pitch"},        {RhythmExercise, "Exercise Type: Rhythm"},
    {LoudnessExercise, "Exercise Type: Loudness"},  {NoteOkExercise, "Exercise Type: NoteOk"},
    {SongExercise, "Exercise Type: Song"},          {IntervalFirstExercise, "Exercise Type: Interval"},
    {IntervalLastExercise, "Exercise Type: Interval"},
};
static_assert(std::size(TypeLines) == 7);

// The toggles: their option is on while the toggle's value is 0.
struct ToggleBinding {
  int32_t code;
  Widget* widget;
  uint8_t* byteOption;
  int32_t* wordOption;
};
// Each toggle names exactly one option, byte or word; flipToggle writes 1 to it when the widget's
// value turns 0 and writes 0 otherwise.
const ToggleBinding Toggles[] = {
    {GuitarChordsCode, &W.guitarChords, &PlayGuitarChords, nullptr},
    {FirstDisplaySwitchCode + 0, &W.displaySwitches[0], nullptr, &ReplayDisplaySwitches[0]},
    {FirstDisplaySwitchCode + 1, &W.displaySwitches[1], nullptr, &ReplayDisplaySwitches[1]},
    {FirstDisplaySwitchCode + 2, &W.displaySwitches[2], nullptr, &ReplayDisplaySwitches[2]},
    {FirstDisplaySwitchCode + 3, &W.displaySwitches[3], nullptr, &ReplayDisplaySwitches[3]},
    {FirstDisplaySwitchCode + 4, &W.displaySwitches[4], nullptr, &ReplayDisplaySwitches[4]},
    {FirstDisplaySwitchCode + 5, &W.displaySwitches[5], nullptr, &ReplayDisplaySwitches[5]},
    {FirstDisplaySwitchCode + 6, &W.displaySwitches[6], nullptr, &ReplayDisplaySwitches[6]},
    {AccompanimentCode, &W.accompaniment, nullptr, &PlayAccompaniment},
    {RhythmKickCode, &W.rhythmKick, &RhythmKick, nullptr},
    {BlindExerciseCode, &W.blindExercise, &BlindExercise, nullptr},
};
static_assert(std::size(Toggles) == 11);

// The menus and the lists they open: the option a row sets, the rows offered and what follows a choice.
struct MenuBinding {
  int32_t owner;
  int32_t code;  // 0: nothing opens the list
  Widget* menu;
  int32_t* option;
  int32_t rows;
  const char* const* names;
  const char* prompt;
  void (*afterChoice)();
};
// A row's index is the option's value. The assistance-voice menu offers SongPartVoiceRows (4) of
// the five names, and the song-part voice menu likewise never offers value 4. The two rows with
// code 0 belong to hidden widgets, so no action opens them.
const MenuBinding Menus[] = {
    {SongPartVoiceList, SongPartVoiceMenuCode, &W.songPartVoiceMenu, &SongPartVoice, SongPartVoiceRows,
     AssistanceVoiceNames, "Choose voice", nullptr},
    {BeatClicksList, BeatClicksMenuCode, &W.beatClicksMenu, &BeatClickMode, BeatClickModeCount, BeatClickModeNames,
     "Choose Beat Clicks", nullptr},
    {ReferenceNoteList, 0, &W.referenceNoteMenu, &ReferenceNoteMode, ReferenceNoteModeCount, ReferenceNoteModeNames,
     "", nullptr},
    {AssistanceVoiceList, 0, &W.assistanceVoiceMenu, &AssistanceVoice, SongPartVoiceRows, AssistanceVoiceNames, "",
     nullptr},
    {CountOffList, CountOffMenuCode, &W.countOffMenu, &CountOffType, CountOffTypeCount, CountOffTypeNames,
     "Choose the Count-Off type", nullptr},
    {NoteTextList, NoteTextMenuCode, &W.noteTextMenu, &NoteTextMode, NoteTextModeCount, NoteTextModeNames,
     "Choose Note Text to display", relabelSongNotes},
};
static_assert(std::size(Menus) == 6);

bool inWorkingPhase(int32_t phase) { return phase == ReplayOverviewWorkingPhase; }

// Answered kinds 1..4 map to consecutive codes from AlertAnswer1Code, so kind 3 gives
// AlertAnswer1Code + 2; any other kind gives ActionNone.
int32_t alertDismissCode(int32_t alertKind) {
  constexpr int32_t FirstAnsweredKind = 1, LastAnsweredKind = 4;
  if (alertKind < FirstAnsweredKind || alertKind > LastAnsweredKind) return ActionNone;
  return AlertAnswer1Code + alertKind - FirstAnsweredKind;
}

// Digits and the editing keys; a sign only as a field's first character ('-' only in the transposition).
bool numberKeyPasses(int32_t entryNumber, uint8_t key) {
  if (key >= '0' && key <= '9') return true;
  // A sign passes only while the field is empty, so "+50" can be typed but "5+" cannot.
  if (key == '+') return TextEntry.length == 0;
  if (key == '-') return TextEntry.length == 0 && entryNumber == TranspositionEntry;
  return key == KeyBackspace || key == KeyTab || key == KeyLineFeed || key == KeyReturn || key == KeyEscape ||
         key == KeyDelete;
}

void showKeyAlert(uint8_t key) {
  // Return on a focused change-lesson button posts that action instead of showing an alert.
  if (key == KeyReturn && W.changeLesson.focus) {
    V.PendingAction = ReplayChangeLessonCode;
    return;
  }
  if (key == KeyReturn) {
    setAlert("Click \"Go\" to start replay", "or \"Quit\" to select new lesson", "");
  } else {
    setAlert("Click \"Go\" or hit <Return>", "to start replay", "or \"Quit\" to select new lesson");
  }
  // The key alerts need no answer, so AlertKind 0 keeps alertDismissCode from posting an answer
  // code.
  AlertKind = 0;
}

// The widget set ties the shown widgets to this screen's phase, action slots and key and alert
// handlers, which the toolkit's handlers and drawWidgetSet use.
const ScreenWidgetSet Screen = {Shown,        ShownCount,      &V.ScreenPhase,  inWorkingPhase,
                                &V.PendingAction, &V.DeferredAction, ReplayWidgetIndex, alertDismissCode,
                                numberKeyPasses, showKeyAlert,    0,               0};

// Toggle widgets show "on" as value 0, so a set flag (nonzero) gives 0 and a clear flag gives 1.
int32_t offWhenSet(int32_t flag) { return flag ? 0 : 1; }
}  // namespace

// --- state -------------------------------------------------------------------------------------------------------
ScreenVariables ReplayOverviewVariables = {};
ReplayOverviewWidgetRecords ReplayOverviewWidgets = {};
// Set before this screen is entered. enterReplayOverview reads it to choose the focus and whether
// to skip the page, then clears it.
uint8_t ReplayOverviewFromResults = 0;

std::string replayExerciseTypeText(int32_t exerciseType) {
  for (const TypeLine& line : TypeLines) {
    if (line.type == exerciseType) return line.text;
  }
  return "";
}

// --- set-up --------------------------------------------------------------------------------------------------------
namespace {
// The record sets the scoring and display options, but count-off, the melody voice, clicks, chords
// and accompaniment always start off on a replay, whatever the record holds. Unlike
// copyLessonSettings, all seven display switches are copied whole.
void copyReplaySettings(int32_t lesson) {
  const LessonSettingsRecord& record = lessonSettingsOf(lesson);
  ReferenceNoteMode = record.ReferenceNoteMode;
  AssistanceVoice = record.AssistanceVoice;
  PitchSensitivitySetting = record.PitchSensitivitySetting;
  BeatAccuracy = record.BeatAccuracy;
  RhythmKick = record.RhythmKick;
  BlindExercise = record.BlindExercise;
  RewindOnFailedPart = record.replayToggle;
  for (int32_t s = 0; s < DisplaySwitchCount; ++s) ReplayDisplaySwitches[s] = record.ReplayDisplaySwitches[s];
  CountOffType = NoCountOff;
  SongPartVoice = NoReplayVoice;
  BeatClickMode = NoClicks;
  PlayGuitarChords = 0;
  PlayAccompaniment = 0;
}

// createWidget takes the entry number first and the bounds as x0, x1, y0, y1. Returning the widget
// lets each call become the next call's previous link.
Widget* make(Widget& widget, int32_t kind, const Rect& r, int32_t value, const std::string& caption, int32_t entry,
             Widget* previous) {
  createWidget(entry, widget, kind, r.x0, r.x1, r.y0, r.y1, StateNormal, value, caption, previous);
  return &widget;
}

void createShownWidgets() {
  // The creation order must match Shown, because this order builds the focus chain.
  Widget* p = make(W.replay, KindPushButton, {668, 731, 156, 174}, 1, "Replay", 0, nullptr);
  p = make(W.changeLesson, KindPushButton, {668, 788, 134, 152}, 1, "ChangeLesson", 0, p);
  p = make(W.repeatLesson, KindPushButton, {803, 923, 134, 152}, 1, "RepeatLesson", 0, p);
  p = make(W.exportRecording, KindPushButton, {668, 788, 112, 130}, 1, "Export", 0, p);
  p = make(W.rhythmKick, KindToggleBox, {330, 355, 414, 432}, offWhenSet(RhythmKick), "", 0, p);
  p = make(W.blindExercise, KindToggleBox, {330, 355, 392, 410}, offWhenSet(BlindExercise), "", 0, p);
  p = make(W.countOffMenu, KindMenuButton, {330, 450, 326, 344}, 1, CountOffTypeNames[CountOffType], 0, p);
  p = make(W.pitchSensitivity, KindTextField, {330, 370, 260, 278}, 1, std::to_string(PitchSensitivitySetting),
           PitchSensitivityEntry, p);
  p = make(W.beatAccuracy, KindTextField, {330, 370, 238, 256}, 1, std::to_string(BeatAccuracy), BeatAccuracyEntry, p);
  for (int32_t s = 0; s < DisplaySwitchCount; ++s) {
    // Rows step 22 pixels down from 568, so switch 3 sits at y0 502, beside the "OnBeat Hints"
    // label.
    const int32_t y0 = 568 - 22 * s;
    p = make(W.displaySwitches[s], KindToggleBox, {750, 775, y0, y0 + 18}, offWhenSet(ReplayDisplaySwitches[s]), "", 0,
             p);
  }
  p = make(W.noteTextMenu, KindMenuButton, {750, 920, 416, 434}, 1, NoteTextModeNames[NoteTextMode], 0, p);
  p = make(W.songPartVoiceMenu, KindMenuButton, {750, 830, 350, 368}, 1, AssistanceVoiceNames[SongPartVoice], 0, p);
  p = make(W.guitarChords, KindToggleBox, {750, 775, 328, 346}, offWhenSet(PlayGuitarChords), "", 0, p);
  p = make(W.beatClicksMenu, KindMenuButton, {750, 920, 306, 324}, 1, BeatClickModeNames[BeatClickMode], 0, p);
  p = make(W.accompaniment, KindToggleBox, {750, 775, 284, 302}, offWhenSet(PlayAccompaniment), "", 0, p);
  // Linking the last widget back to Replay closes the chain into a ring.
  p->next = &W.replay;
}

// Outside the chain, so that Tab never reaches them either.
void createHiddenWidgets() {
  // Each hidden widget gets nullptr as its previous link and is not in Shown, so neither drawing
  // nor pointer tests reach it.
  make(W.listen, KindPushButton, {330, 395, 568, 586}, 1, "Listen", 0, nullptr);
  make(W.info, KindPushButton, {330, 395, 546, 564}, 1, "Info", 0, nullptr);
  make(W.referenceNoteMenu, KindMenuButton, {330, 450, 458, 476}, 1, ReferenceNoteModeNames[ReferenceNoteMode], 0,
       nullptr);
  make(W.assistanceVoiceMenu, KindMenuButton, {330, 450, 436, 454}, 1, AssistanceVoiceNames[AssistanceVoice], 0,
       nullptr);
  make(W.waitTilHit, KindToggleBox, {330, 355, 370, 388}, offWhenSet(WaitTilHit), "", 0, nullptr);
  make(W.rewindOnFailedPart, KindToggleBox, {330, 355, 348, 366}, offWhenSet(RewindOnFailedPart), "", 0, nullptr);
  make(W.songTempo, KindTextField, {330, 370, 304, 322}, 1, std::to_string(SongTempo), SongTempoEntry, nullptr);
  make(W.transposition, KindTextField, {330, 370, 282, 300}, 1, std::to_string(Transposition), TranspositionEntry,
       nullptr);
}
}  // namespace

// The phase is reset first so the next display call runs enterReplayOverview. Settings are copied
// before widgets are created, because the widgets' captions and values are read from those
// options.
void setupReplayOverview() {
  V.ScreenPhase = EntryPhase;
  if (CurrentLesson < FirstReplayLesson || CurrentLesson > LastReplayLesson) {
    haltWithStop(0, StopReplayOverviewLesson);
  }
  copyReplaySettings(CurrentLesson);
  createShownWidgets();
  createHiddenWidgets();
  V.ScreenFont = CaptionFont;
}

void finishReplayOverview() {}

// --- input handlers ------------------------------------------------------------------------------------------------
void handleReplayOverviewMouse(int button, int state, int x, int y) {
  // An open choice list takes the press first; only a press it does not take reaches the normal
  // widget handling.
  if (pressMenuWidget(Screen, button, state, x, y)) return;
  handleWidgetSetMouse(Screen, button, state, x, y);
}

// --- action routine ------------------------------------------------------------------------------------------------
namespace {
void finishAction() {
  // Clears the prompt and the pending code, so a handled action does not run again on the next
  // frame.
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

const MenuBinding* menuOf(int32_t owner) {
  for (const MenuBinding& menu : Menus) {
    if (menu.owner == owner) return &menu;
  }
  return nullptr;
}

// The choice counts only when a menu owns the list and the row lies within both the list's rows
// and the menu's rows. The chosen row gets value 0 and the others 1, the same "on is 0" rule the
// toggles use. The list closes in every case.
void chooseRow() {
  const MenuBinding* menu = menuOf(ChoiceList.owner);
  const int32_t chosen = ChoiceList.selected;
  if (menu != nullptr && chosen >= 0 && chosen < choiceRowCount() && chosen < menu->rows) {
    menu->menu->caption = choiceRow(chosen).caption;
    for (int32_t i = 0; i < choiceRowCount(); ++i) choiceRow(i).value = 1;
    choiceRow(chosen).value = 0;
    *menu->option = chosen;
    if (menu->afterChoice != nullptr) menu->afterChoice();
  }
  ChoiceList.open = 0;
  ChoiceList.owner = 0;
  finishAction();
}

void openMenu(const MenuBinding& menu) {
  // Every row is placed at the button's own rectangle, and the list lays the rows out from there.
  openChoiceList(menu.owner, *menu.menu, menu.rows);
  const Widget& button = *menu.menu;
  for (int32_t i = 0; i < menu.rows; ++i) {
    setChoiceItem(i, KindPushButton, button.x0, button.x1, button.y0, button.y1, StateNormal, 1, menu.names[i]);
  }
  setShortText(PromptLine, menu.prompt);
  // Clearing the pending code here keeps the list from being reopened on every frame while it is
  // open.
  V.PendingAction = ActionNone;
}

void flipToggle(const ToggleBinding& toggle) {
  toggleValue(*toggle.widget);
  const bool on = toggle.widget->value == 0;
  if (toggle.byteOption != nullptr) *toggle.byteOption = on ? 1 : 0;
  if (toggle.wordOption != nullptr) *toggle.wordOption = on ? 1 : 0;
  toggle.widget->state = StateNormal;
  finishAction();
}

void startEditing(Widget& field, const char* prompt) {
  startTextEntry(field);
  setShortText(PromptLine, prompt);
  // ActionTyping stays pending, so takeTyping runs on each frame until keepTyping reports the
  // entry finished.
  V.PendingAction = ActionTyping;
}

// The sheet's timing follows a new tempo.
void retimeSong() {
  MsPerBeat = MsPerMinute / SongTempo;
  HalfBeatMs = MsPerBeat / 2;
  BeatMarkerSpeed = (BeatUnit / 4.0) * (BeatMarkerStep / HalfBeatMs);
  SheetScrollSpeed = static_cast<float>(SheetSpeedBase / MsPerBeat * SheetSpeedScale * SpeedFactor);
  SheetViewSpan = SheetScrollSpeed > 0.0f ? platform::roundHalfEven32(SheetWidthPixels / SheetScrollSpeed)
                                          : NoEventDeadline;
  // Song times are converted last because they depend on the timing values set just above.
  convertSongTimes();
}

void takePitchSensitivity(Widget& field) {
  // With Wait til Hit on, the typed text is dropped and the caption saved at the start of editing
  // is put back, so the setting stays unchanged.
  if (WaitTilHit) {
    field.caption = TextEntry.savedCaption;
    setAlert("", "Wait til Hit disables pitch sensitivity changes in replay", "");
    return;
  }
  const ReplayFieldOutcome outcome = readReplayField(*replayFieldRuleOf(PitchSensitivityEntry), textOf(field.caption));
  setShortText(field.caption, outcome.caption);
  PitchSensitivitySetting = outcome.value;
  // Both the stored setting and the live sensitivity are updated, so the note bands rebuilt below
  // use the new value.
  PitchSensitivity = outcome.value;
  // Notes 0..SongNoteCount inclusive. The two loops are separate so every band is set before any
  // is widened.
  for (int32_t i = 0; i <= SongNoteCount; ++i) setPitchBand(i);
  for (int32_t i = 0; i <= SongNoteCount; ++i) widenPitchBandToNext(i);
  setAlert("", outcome.reset ? "-- !!! Pitch Sensitivity reset to default !!!! --"
                             : "pitch sensitivity changed to " + std::to_string(outcome.value),
           "");
  setShortText(PromptLine, "");
}

void takeBeatAccuracy(Widget& field) {
  const ReplayFieldOutcome outcome = readReplayField(*replayFieldRuleOf(BeatAccuracyEntry), textOf(field.caption));
  setShortText(field.caption, outcome.caption);
  BeatAccuracy = outcome.value;
  setAlert("", outcome.reset ? "-- !!! BeatAccuracy reset to default !!!! --"
                             : "BeatAccuracy changed to " + std::to_string(outcome.value),
           "");
  setShortText(PromptLine, "");
}

void takeFieldValue(int32_t entry) {
  // A finish with no field being edited only points the user to the Replay button.
  if (entry == NoFieldEntry) {
    setShortText(PromptLine, "");
    setAlert("", "Click \"Replay\" to start the replay", "with the selected options");
    return;
  }
  Widget& field = editedField();
  switch (entry) {
    case SongTempoEntry: {
      // readReplayField clamps out-of-range or non-numeric text to the rule's fallback, and the
      // field's caption shows the value actually taken.
      const ReplayFieldOutcome outcome = readReplayField(*replayFieldRuleOf(entry), textOf(field.caption));
      setShortText(field.caption, outcome.caption);
      SongTempo = outcome.value;
      retimeSong();
      break;
    }
    case TranspositionEntry: {
      const ReplayFieldOutcome outcome = readReplayField(*replayFieldRuleOf(entry), textOf(field.caption));
      setShortText(field.caption, outcome.caption);
      Transposition = outcome.value;
      transposeSong();
      break;
    }
    case PitchSensitivityEntry:
      takePitchSensitivity(field);
      break;
    case BeatAccuracyEntry:
      takeBeatAccuracy(field);
      break;
    default:
      break;  // no other field exists
  }
}

void takeTyping() {
  // While keepTyping returns true the entry is still open and nothing is committed yet.
  if (keepTyping(V)) return;
  takeFieldValue(TextEntry.entryNumber);
  // Finishing with Return or Tab moves the focus to Replay; Escape or a click elsewhere leaves the
  // focus where it is.
  if (TextEntry.lastKey == KeyReturn || TextEntry.lastKey == KeyTab) moveFocusTo(W.replay);
  endTypingAction(V);
}

void leavePage(int32_t nextScreen) {
  clearFocus();
  ChoiceList.open = 0;
  // The phase goes back to EntryPhase so that a later visit to this screen runs its entry routine
  // again.
  V.ScreenPhase = EntryPhase;
  ScreenNumber = nextScreen;
}

void changeLesson() {
  DeadlineWake = 0;
  // Lesson 0 leaves no lesson chosen; the replay routines here reject lesson 0.
  CurrentLesson = 0;
  leavePage(LessonChoiceScreen);
  finishAction();
}

void repeatLesson() {
  toggleValue(W.repeatLesson);
  // The narration is stopped before the loading screen takes over the lesson.
  ReplayIo->stopSource(NarrationSourceEntry);
  W.repeatLesson.state = StateNormal;
  finishReplayOverview();
  leavePage(LessonLoadingScreen);
  finishAction();
}

void exportTake() {
  DeadlineWake = 0;
  switch (exportLessonTake()) {
    case TakeExport::Exported:
      break;
    case TakeExport::NoTake:
      setAlert("There is no recording of this exercise to export:", recordingFilePath(), "");
      break;
    case TakeExport::Unreadable:
      setAlert("The recording could not be read:", recordingFilePath(), "");
      break;
    case TakeExport::NotWritten:
      setAlert("The recording could not be exported to", recordingExportPath(), "");
      break;
    default:
      // Any result other than the four listed halts the program.
      haltWithStop(0, StopReplayOverviewExport);
  }
  AlertKind = 0;
  finishAction();
}

bool runToggleOrMenu(int32_t code) {
  for (const ToggleBinding& toggle : Toggles) {
    // Toggles are searched before menus, and menus with code 0 are skipped, so a pending code of 0
    // never opens the reference-note or assistance-voice list.
    if (toggle.code != code) continue;
    flipToggle(toggle);
    return true;
  }
  for (const MenuBinding& menu : Menus) {
    if (menu.code == 0 || menu.code != code) continue;
    openMenu(menu);
    return true;
  }
  return false;
}
}  // namespace

bool startReplayFromOverview() {
  // Outside lessons 1..3 the call does nothing and shows no alert.
  if (CurrentLesson < FirstReplayLesson || CurrentLesson > LastReplayLesson) return false;
  if (!loadRecording()) {
    setAlert("The recording could not be read:", recordingFilePath(), "");
    AlertKind = 0;
    // An unreadable recording keeps the page in its working phase, so the user stays here and sees
    // the alert.
    V.ScreenPhase = ReplayOverviewWorkingPhase;
    return false;
  }
  leavePage(ReplayScreen);
  return true;
}

void runReplayOverviewAction() {
  // A deferred action is taken up first, so the code read next may be the one it posted.
  takeDeferredAction(Screen);
  const int32_t code = V.PendingAction;
  if (runToggleOrMenu(code)) return;
  switch (code) {
    case ActionChooseItem:
      chooseRow();
      break;
    case ActionCloseList:
      closeChoiceListAction(V);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      clearFocus();
      if (!leaveFieldOrList(V)) V.PendingAction = ActionNone;
      break;
    case ActionTyping:
      takeTyping();
      break;
    case ReplayStartCode:
      DeadlineWake = 0;
      // The result is not used: on success leavePage has already switched screens, and on failure
      // the alert is showing. The pending code is cleared either way.
      startReplayFromOverview();
      V.PendingAction = ActionNone;
      break;
    case AlertAnswer1Code:
    case AlertAnswer2Code:
      // Answering the alert goes back to the field entry that was open, instead of ending it.
      V.PendingAction = ActionTyping;
      break;
    case PitchSensitivityFieldCode:
      startEditing(W.pitchSensitivity, "Enter the new pitch sensitivity");
      break;
    case BeatAccuracyFieldCode:
      startEditing(W.beatAccuracy, "Enter the new BeatAccuracy");
      break;
    case ReplayChangeLessonCode:
      changeLesson();
      break;
    case ReplayRepeatLessonCode:
      repeatLesson();
      break;
    case ExportCode:
      exportTake();
      break;
    default:
      // 30, 31, 52, 53 clear the prompt; 54, 55 and the codes nothing posts do nothing.
      finishAction();
      break;
  }
}

// --- widget drawing ------------------------------------------------------------------------------------------------
void drawReplayOverviewWidgets() { drawWidgetSet(Screen); }

// --- display routine -----------------------------------------------------------------------------------------------
namespace {
void enterReplayOverview() {
  restartFrameSchedule(ScheduleStart::Now);
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  setAlert("", "", "");
  // Coming from the results, the focus starts on Replay; otherwise it starts on ChangeLesson.
  moveFocusTo(ReplayOverviewFromResults ? W.replay : W.changeLesson);
  // The working phase is set before the possible start below. A successful start sets it back to
  // EntryPhase through leavePage, and a failure sets it to the working phase again.
  V.ScreenPhase = ReplayOverviewWorkingPhase;
  // From the results with the options hidden the page is skipped; a take that cannot be read keeps it up.
  if (ReplayOverviewFromResults && !ShowExerciseOptions) {
    clearFocus();
    startReplayFromOverview();
  }
  ReplayOverviewFromResults = 0;
  AlertKind = 0;
}

void drawLine(Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  ShapeList list = {};
  addShape(list, ShapeLines, colour, LineDepth, {{x0, y0}, {x1, y1}});
  renderShapes(list);
}

void drawGroups(int32_t font) {
  for (const PageGroup& group : Groups) {
    drawTextIn(HeadingGreen, font, group.heading.text, group.heading.x, group.heading.y);
    ShapeList frame = {};
    addRectangleFrame(frame, HeadingGreen, LineDepth, group.frame.x0, group.frame.y0, group.frame.x1, group.frame.y1);
    renderShapes(frame);
  }
  // The current colour is set once here, so the overview lines and labels drawn with plain
  // drawText appear in PageBlack.
  glColor4f(PageBlack.r, PageBlack.g, PageBlack.b, PageBlack.a);
  for (const PageText& line : OverviewLines) drawText(font, line.text, line.x, line.y);
  for (const PageText& label : Labels) drawText(font, label.text, label.x, label.y);
}

void drawPage() {
  const int32_t font = V.ScreenFont;
  beginScreenFrame();
  drawFigureFrame(V.ScreenFrameCounter / FramesPerFigurePicture);
  drawTextIn(PageBlack, font, std::string("Exercise Title: ") + lessonNameOf(CurrentLesson), 30, 630);
  drawText(font, replayExerciseTypeText(ExerciseType), 470, 630);
  drawLine(PageRule, 25, 623, 930, 623);
  drawGroups(font);
  // The widgets are drawn before the choice list, the cursor and the alert box, so those three
  // appear on top of them.
  drawReplayOverviewWidgets();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(ReplayOverviewPicture, Headline);
  endScreenFrame();
}
}  // namespace

void displayReplayOverview() {
  // The frame that enters the screen draws nothing and runs no action; drawing starts on the next
  // frame.
  if (V.ScreenPhase == EntryPhase) {
    enterReplayOverview();
    return;
  }
  if (!inWorkingPhase(V.ScreenPhase)) return;
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) runReplayOverviewAction();
  drawPage();
  // The counter wraps to 0 when it reaches ReplayOverviewFrameWrap, so with a wrap of 100 a
  // counter of 99 becomes 0; it picks the figure's picture.
  V.ScreenFrameCounter = V.ScreenFrameCounter + 1 >= ReplayOverviewFrameWrap ? 0 : V.ScreenFrameCounter + 1;
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines ReplayOverviewRoutines = {
    .display = displayReplayOverview, .mouse = handleReplayOverviewMouse, .widgetSet = &Screen};
