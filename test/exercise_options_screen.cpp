// The exercise options screen: lesson settings, the first-frame hand-over to the exercise, the page of
// note pictures, its hints and actions.
#include "test/exercise_options_screen.h"

#include <GL/gl.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "grid/model/grid_tables.h"
#include "notation/grand_staff.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "notation/voice_notes.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/media/figure.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/screen_framework.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"
#include "singing/replay_options_state.h"
#include "test/note_pictures.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
// The lessons that leave this screen for an exercise of their own.
constexpr int32_t SelectNotesLessonNumber = 2;
// Lesson 4 leaves for the empty screen in startExercise.
constexpr int32_t FurtherLessonNumber = 4;

// A screen rectangle, x range first and y range second, in the order createButton passes it on to
// createWidget.
struct Rect {
  int32_t x0, x1, y0, y1;
};
// The voice list's rows reuse VoiceMenuRect in openVoiceList.
constexpr Rect GoRect = {730, 793, 140, 158};
constexpr Rect VoiceMenuRect = {570, 690, 229, 247};
constexpr Rect CustomToggleRect = {30, 55, 260, 278};
constexpr Rect AcceptMinimumRect = {570, 610, 209, 227};
constexpr Rect RandomPickRect = {270, 310, 189, 207};
constexpr Rect PitchToggleRect = {270, 295, 229, 247};
constexpr Rect AmplitudeToggleRect = {872, 897, 229, 247};
constexpr Rect ScopeToggleRect = {270, 295, 209, 227};
constexpr Rect SpareToggleRect = {570, 595, 189, 207};
constexpr Rect ExitRect = {855, 918, 116, 134};
constexpr Rect OverviewRect = {730, 850, 116, 134};

// The note pictures: twelve columns 45 apart from x 30, rows 90 apart from y 300, each 36 x 80.
constexpr int32_t PictureX = 30, PictureColumnStep = 45, PictureWidth = 36;
// Rows count upward from y 300: row 0 lies at 300 and row 3 at 570.
constexpr int32_t PictureY = 300, PictureRowStep = 90, PictureHeight = 80;
constexpr int32_t NotesPerRow = 12;
constexpr int32_t LastPictureNote = 48;  // C6, in row 3, column 12
// Column 12, the thirteenth, holds the C that also begins the next row up, so each octave row ends
// on its upper C.
constexpr int32_t RepeatedCColumn = 12;
constexpr int32_t RepeatedCCount = 3;    // C3, C4, C5 at the end of rows 0, 1, 2
constexpr int32_t LowestPictureNote = 3;  // NoteIndex of C2
// Pictures cover note indices 3..51; drawSelectedNotePicture draws nothing outside this range.
constexpr int32_t HighestPictureNote = LowestPictureNote + NotePictureCount - 1;  // C6
// Pictures 0..48 plus the three repeated Cs make up every note picture toggle.
static_assert(LastPictureNote + 1 + RepeatedCCount == NotePictureToggleCount);

// The selected-notes column: three columns and six rows.
constexpr int32_t SlotX = 960, SlotColumnStep = 45, SlotColumns = 3;
// Slots fill three to a row from y 604 downward in steps of 83; see selectedNoteSlotOrigin.
constexpr int32_t SlotY = 604, SlotRowStep = 83;

// The page's texts and lines.
constexpr Colour TitleBlack = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr Colour RuleColour = {0.5f, 0.5f, 0.1f, 0.4f};
constexpr Colour PageGreen = {0.1f, 0.5f, 0.1f, 0.4f};
constexpr Colour ColumnGrey = {0.5f, 0.5f, 0.5f, 0.4f};
constexpr int32_t TitleX = 20, TitleY = 702;
constexpr int32_t RuleX0 = 15, RuleX1 = 1100, RuleY = 697;
constexpr int32_t CountLineX = 30, CountLineY = 665;
constexpr int32_t CountLineSwitch = 8;  // from this count on the line asks for "Go"
constexpr Rect PictureFrame = {25, 615, 292, 658};
constexpr int32_t ControlLabelX = 470, ControlLabelY = 167;
constexpr Rect ControlBox = {465, 928, 110, 160};
constexpr int32_t ContinueLineY = 140, BackLineY = 116;
constexpr Rect ColumnFrame = {950, 1093, 187, 687};
// The picture number that drawAlertBox shows with the page's alert text.
constexpr int32_t AlertBoxPicture = 4;

// The grand staff beside the pictures, and the large picture in its place.
constexpr int32_t StaffX0 = 640, StaffX1 = 920, StaffNoteX = 780;
constexpr int32_t StaffKey = 0, StaffSprite = 1;
constexpr int32_t PagePictureX = 650, PagePictureY = 340;
// The page picture and the selected-note pictures are drawn at this depth.
constexpr float PagePictureZ = -12.0f;
constexpr float PictureColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The timed sequence of phase 2: the flute sounds 2 frames later for 32 frames.
constexpr int32_t TimedSequenceState = 20;
// The phase-2 sequence starts in state 20, sounds after 2 frames for 32 frames, and holds one
// note.
constexpr int32_t SoundDelayFrames = 2, SoundFrames = 32, SequenceLength = 1;
constexpr int32_t HoldNoteFrames = 1;  // phase 4 goes back to the page once its counter reads this

// The number fields: accepted ranges and defaults.
struct FieldRule {
  // Ties a text field's entry number to the global it writes, its accepted range, the value used
  // on bad input and the name shown in the alert.
  int32_t entry;
  int32_t* value;
  int32_t lowest, highest, fallback;
  const char* name;
};
// For example, an AcceptMinimum of 250 or 20 is out of range, so it falls back to 72.
constexpr int32_t AcceptMinimumLowest = 30, AcceptMinimumHighest = 200, AcceptMinimumDefault = 72;
constexpr int32_t RandomPickLowest = 1, RandomPickHighest = 200, RandomPickDefault = 10;
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ExerciseOptionsWidgetRecords ExerciseOptionsWidgets = {};
// The phase goes back to the first frame whenever the screen is set up or left, so the next
// display enters the page afresh.
int32_t ExerciseOptionsPhase = OptionsFirstFrame;
// Counts the frames drawn; advanceNotePhase sets it to -1 so that the increment at the frame's end
// gives 0 in the new phase.
int32_t ExerciseOptionsFrame = 0;
int32_t ExerciseOptionsFont = CaptionFont;
// The pending code is what runExerciseOptionsAction handles; the deferred one is taken first
// through takeDeferredAction.
int32_t ExerciseOptionsPendingAction = 0;
int32_t ExerciseOptionsDeferredAction = 0;
uint8_t SpareOptionSwitch = 0;
// One flag per picture toggle; a set flag gives its toggle value 0 at set-up.
uint8_t NotePickFlags[NotePictureToggleCount] = {};
// Slots are used from 1 to SelectedNoteSlots; drawSelectedNotes never reads index 0.
int32_t SelectedNotes[SelectedNoteSlots + 1] = {};
int32_t SelectedNoteCount = 0;
int32_t ShownNote = 0;
int32_t AcceptMinimum = 0;
int32_t RandomPick = 0;

namespace {
// A short alias for the screen's widget records.
ExerciseOptionsWidgetRecords& W = ExerciseOptionsWidgets;

// takeTypedValue picks a rule by the finished entry number; an entry matching no rule is only
// closed.
const FieldRule FieldRules[] = {
    {AcceptMinimumEntry, &AcceptMinimum, AcceptMinimumLowest, AcceptMinimumHighest, AcceptMinimumDefault,
     "AcceptMinimum"},
    {RandomPickEntry, &RandomPick, RandomPickLowest, RandomPickHighest, RandomPickDefault, "RandomPick"},
};
static_assert(std::size(FieldRules) == 2);

// The hints of the note pictures, written by the set-up from the note names.
constexpr int32_t HintCapacity = 64;
// writePictureHints fills these at set-up; PageBindings keeps pointers to them as the pictures'
// hints.
char PictureHeldHints[NotePictureToggleCount][HintCapacity] = {};
char PictureHoverHints[NotePictureToggleCount][HintCapacity] = {};

constexpr const char* GoHeld = "Release Button to start the exercice with the selected options";
constexpr const char* GoHover = "Click to start the exercice with the selected options";
constexpr const char* ExitHeld = "Release Button to exit the program";
constexpr const char* ExitHover = "Click to exit the program";
constexpr const char* OverviewHeld = "Release Button to return to the select lesson menu";
constexpr const char* OverviewHover = "Click to return to the select lesson menu";

// The mouse tries "Go", "Exit" and "Overview"; so does the pointer in phases 2..4.
const WidgetBinding Buttons[] = {
    {&W.go, GoCode, GoHeld, GoHover},
    {&W.exit, ExitProgramCode, ExitHeld, ExitHover},
    {&W.overview, OverviewCode, OverviewHeld, OverviewHover},
};
constexpr int32_t ButtonCount = 3;
static_assert(std::size(Buttons) == ButtonCount);
// Go is the default button that both widget sets name.
constexpr int32_t GoButton = 0;

// In phase 1 the pointer also tries the note pictures, between "Go" and "Exit".
constexpr int32_t PageBindingCount = ButtonCount + NotePictureToggleCount;
// Empty until bindPageWidgets runs during set-up.
WidgetBinding PageBindings[PageBindingCount] = {};

// Order: Go at 0, the pictures at 1..NotePictureToggleCount with code 0, then Exit and Overview
// last.
void bindPageWidgets() {
  PageBindings[0] = Buttons[0];
  for (int32_t i = 0; i < NotePictureToggleCount; ++i) {
    PageBindings[1 + i] = {&W.notePictures[i], 0, PictureHeldHints[i], PictureHoverHints[i]};
  }
  PageBindings[PageBindingCount - 2] = Buttons[1];
  PageBindings[PageBindingCount - 1] = Buttons[2];
}

// The page and the three note phases take input; the first frame and later phases do not.
bool inWorkingPhase(int32_t phase) { return phase >= OptionsPage && phase <= OptionsHoldNote; }

// Maps the alert kinds 1..3 this page asks to their codes.
int32_t alertCode(int32_t kind) {
  switch (kind) {
    case 1:
      return AlertKind1Code;
    case 2:
      return AlertKind2Code;
    case 3:
      return AlertKind3Code;
    default:
      return ActionNone;  // kind 0 and kinds this page does not ask
  }
}

bool isDigit(uint8_t key) { return key >= '0' && key <= '9'; }

// The number fields take digits, the editing keys, and "+" as their first character.
bool fieldKeyPasses(int32_t entryNumber, uint8_t key) {
  // Only the two number fields accept keys here; every other entry gets false.
  if (entryNumber != AcceptMinimumEntry && entryNumber != RandomPickEntry) return false;
  // "+" passes only as the first character, while the entry is still empty.
  if (key == '+') return TextEntry.length == 0;
  return isDigit(key) || key == KeyBackspace || key == KeyTab || key == KeyLineFeed || key == KeyReturn ||
         key == KeyEscape || key == KeyDelete;
}

// Return gets the shorter hint; AlertKind 0 leaves the alert asking nothing.
void showGoHint(uint8_t key) {
  setAlert(key == KeyReturn ? "Click \"Go\"" : "Click \"Go\" or hit <Return>", "to start exercise",
           "or \"Quit\" to return");
  AlertKind = 0;
}

// ButtonSet binds only the three buttons; PageSet adds the note pictures and is otherwise the
// same.
const ScreenWidgetSet ButtonSet = {Buttons, ButtonCount, &ExerciseOptionsPhase, inWorkingPhase,
                                   &ExerciseOptionsPendingAction, &ExerciseOptionsDeferredAction,
                                   GoButton, alertCode, fieldKeyPasses, showGoHint,
                                   1,  // special keys leave the alert lines
                                   0};
const ScreenWidgetSet PageSet = {PageBindings, PageBindingCount, &ExerciseOptionsPhase, inWorkingPhase,
                                 &ExerciseOptionsPendingAction, &ExerciseOptionsDeferredAction,
                                 GoButton, alertCode, fieldKeyPasses, showGoHint, 1, 0};

// The note pictures answer the pointer only on the page itself.
const ScreenWidgetSet& pointerSet() { return ExerciseOptionsPhase == OptionsPage ? PageSet : ButtonSet; }

// The pointer's moves follow the page; keys and buttons go to the buttons.
const ScreenWidgetSet& setFor(ScreenEvent event) {
  // Motion and passive motion follow the phase's pointer set; every other event goes to the
  // buttons.
  return event == ScreenEvent::Motion || event == ScreenEvent::PassiveMotion ? pointerSet() : ButtonSet;
}

}  // namespace

// --- pure geometry and parsing ------------------------------------------------------------------
NotePicturePlace notePicturePlace(int32_t picture) {
  // k is the note's offset from C2. Picture 13 gives row 1, column 1 and note index 16.
  int32_t k = picture, row = 0, column = 0;
  if (picture <= LastPictureNote) {
    row = picture / NotesPerRow;
    column = picture % NotesPerRow;
    // Without this case picture 48 would fall in row 4, column 0; here it becomes row 3, column
    // 12.
    if (picture == LastPictureNote) {
      row = LastPictureNote / NotesPerRow - 1;
      column = RepeatedCColumn;
    }
  } else {
    // The repeated Cs: picture 49 gives row 0 with k = 12 (C3), and picture 51 gives row 2 with k
    // = 36 (C5).
    row = picture - LastPictureNote - 1;
    column = RepeatedCColumn;
    k = (row + 1) * NotesPerRow;
  }
  // Column 12 gives x0 = 30 + 45 * 12 = 570; row 2 gives y0 = 480.
  const int32_t x0 = PictureX + PictureColumnStep * column, y0 = PictureY + PictureRowStep * row;
  return {x0, x0 + PictureWidth, y0, y0 + PictureHeight, LowestPictureNote + k};
}

SlotOrigin selectedNoteSlotOrigin(int32_t slot) {
  // Slots count from 1: slot 1 is at (960, 604), slot 4 at (960, 521) and slot 6 at (1050, 521).
  return {SlotX + SlotColumnStep * ((slot - 1) % SlotColumns), SlotY - SlotRowStep * ((slot - 1) / SlotColumns)};
}

// --- set-up ---------------------------------------------------------------------------------------
namespace {
void createButton(Widget& widget, int32_t kind, const Rect& r, int32_t value, std::string_view caption,
                  int32_t entry, Widget* previous) {
  createWidget(entry, widget, kind, r.x0, r.x1, r.y0, r.y1, StateNormal, value, caption, previous);
}

// A set flag gives widget value 0 and a clear one 1, so toggles that are on hold 0.
int32_t offWhenSet(int32_t flag) { return flag ? 0 : 1; }

void writePictureHints(int32_t picture, int32_t noteIndex) {
  const char* name = NoteNameTable[noteIndex];
  // The second picture of C3 has always said it twice.
  const bool repeatedC3 = picture == LastPictureNote + 1;
  // snprintf cuts each hint to fit HintCapacity, terminator included.
  std::snprintf(PictureHeldHints[picture], HintCapacity, "Release Button to include/exclude the note %s", name);
  std::snprintf(PictureHoverHints[picture], HintCapacity, "%sClick to include/exclude the note %s",
                repeatedC3 ? "C" : "", name);
}

void createNotePictures() {
  for (int32_t i = 0; i < NotePictureToggleCount; ++i) {
    const NotePicturePlace place = notePicturePlace(i);
    Widget& picture = W.notePictures[i];
    createWidget(0, picture, KindPictureToggle, place.x0, place.x1, place.y0, place.y1, StateNormal,
                 offWhenSet(NotePickFlags[i]), "", nullptr);
    // The note index minus C2's index selects both textures: the picked picture when off, the
    // plain one when on.
    const int32_t index = place.noteIndex - LowestPictureNote;
    picture.offPicture = PickedNotePictures[index];
    picture.onPicture = NotePictures[index];
    picture.offWidth = picture.onWidth = NotePictureSize;
    picture.offHeight = picture.onHeight = NotePictureSize;
    writePictureHints(i, place.noteIndex);
  }
}
}  // namespace

void setupExerciseOptions() {
  ExerciseOptionsPhase = OptionsFirstFrame;
  // The lesson settings are copied before the widgets are made, whose captions and values read
  // AcceptMinimum, RandomPick and the switches.
  copyLessonSettings(CurrentLesson);
  // The last argument chains widgets: Go, voice menu, custom toggle and the two fields in turn,
  // then Exit and Overview; the other toggles and the pictures stand outside the chain.
  createButton(W.go, KindPushButton, GoRect, 1, "Go", 0, nullptr);
  createButton(W.voiceMenu, KindMenuButton, VoiceMenuRect, 1, AssistanceVoiceNames[AssistanceVoice], 0, &W.go);
  createButton(W.customToggle, KindToggleBox, CustomToggleRect, offWhenSet(CustomOptionsMode), "", 0, &W.voiceMenu);
  createButton(W.acceptMinimum, KindTextField, AcceptMinimumRect, 1, std::to_string(AcceptMinimum),
               AcceptMinimumEntry, &W.customToggle);
  createButton(W.randomPick, KindTextField, RandomPickRect, 1, std::to_string(RandomPick), RandomPickEntry,
               &W.acceptMinimum);
  createButton(W.pitchToggle, KindToggleBox, PitchToggleRect,
               offWhenSet(ReplayDisplaySwitches[PitchProgressionSwitch]), "", 0, nullptr);
  createButton(W.amplitudeToggle, KindToggleBox, AmplitudeToggleRect,
               offWhenSet(ReplayDisplaySwitches[AmplitudeProgressionSwitch]), "", 0, nullptr);
  createButton(W.scopeToggle, KindToggleBox, ScopeToggleRect, offWhenSet(ReplayDisplaySwitches[ScopeSwitch]), "", 0,
               nullptr);
  createButton(W.spareToggle, KindToggleBox, SpareToggleRect, offWhenSet(SpareOptionSwitch), "", 0, nullptr);
  createNotePictures();
  createButton(W.exit, KindPushButton, ExitRect, 1, "Exit", 0, nullptr);
  createButton(W.overview, KindPushButton, OverviewRect, 1, "Overview", 0, &W.exit);
  // Closes the chain from Overview back to Go.
  W.overview.next = &W.go;
  bindPageWidgets();
  ExerciseOptionsFont = CaptionFont;
}

// Lesson 2 goes to the pause screen, the Pelmora Test lesson to its screen and lesson 4 to the
// empty screen; any other lesson halts.
void startExercise() {
  DeadlineWake = 0;
  clearFocus();
  ExerciseOptionsPhase = OptionsFirstFrame;
  switch (CurrentLesson) {
    case SelectNotesLessonNumber:
      ScreenNumber = ExercisePauseScreen;
      break;
    case PelmoraTestLesson:
      ScreenNumber = PelmoraTestScreen;
      break;
    case FurtherLessonNumber:
      ScreenNumber = EmptyScreen;
      break;
    default:
      haltWithStop(0, StopStartExerciseLesson);
  }
}

// --- action routine -------------------------------------------------------------------------------
namespace {
void finishAction() {
  setShortText(PromptLine, "");
  ExerciseOptionsPendingAction = ActionNone;
}

void chooseVoice() {
  setShortText(PromptLine, "");
  const int32_t chosen = ChoiceList.selected;
  // A selection not made in this list, or out of range, returns early and leaves the action
  // pending.
  if (ChoiceList.owner != VoiceListOwner || chosen < 0 || chosen >= choiceRowCount()) return;
  W.voiceMenu.caption = choiceRow(chosen).caption;
  // Every row gets value 1 and the chosen row 0, the same on-is-0 rule that offWhenSet follows.
  for (int32_t i = 0; i < choiceRowCount(); ++i) choiceRow(i).value = 1;
  choiceRow(chosen).value = 0;
  AssistanceVoice = chosen;
  ExerciseOptionsPendingAction = ActionNone;
  ChoiceList.owner = 0;
  ChoiceList.open = 0;
}

void openVoiceList() {
  openChoiceList(VoiceListOwner, W.voiceMenu, VoiceListRows);
  for (int32_t i = 0; i < AssistanceVoiceCount; ++i) {
    setChoiceItem(i, KindPushButton, VoiceMenuRect.x0, VoiceMenuRect.x1, VoiceMenuRect.y0, VoiceMenuRect.y1,
                  StateNormal, 1, AssistanceVoiceNames[i]);
  }
  setShortText(PromptLine, "Choose Assistance voice");
  ExerciseOptionsPendingAction = ActionNone;
}

// Codes 3 and 4: an edited field is finished as if the key 0 had been typed; else an open list closes.
void leaveFieldOrList() {
  clearFocus();
  // A field being edited is finished with KeyNone, and the action becomes typing so that the next
  // run validates it.
  if (TextEntry.editing) {
    Widget& field = editedField();
    TextEntry.finished = 1;
    field.state = StateNormal;
    TextEntry.lastKey = KeyNone;
    setShortText(field.caption, typeIntoTextEntry(KeyNone));
    ExerciseOptionsPendingAction = ActionTyping;
  } else if (ChoiceList.open) {
    ChoiceList.open = 0;
    ExerciseOptionsPendingAction = ActionNone;
  }
  setShortText(PromptLine, "");
}

// The field's caption is read and kept as typed; a text that is no number in range gives the default.
void validateField(const FieldRule& rule, const Widget& field) {
  int32_t value = 0;
  std::string message;
  // "150" for AcceptMinimum lies in 30..200 and is taken; "abc" or "20" gives the default of 72.
  if (parseFieldNumber(textOf(field.caption), value) && value >= rule.lowest && value <= rule.highest) {
    *rule.value = value;
    message = std::string(rule.name) + " set to " + std::to_string(value);
  } else {
    *rule.value = rule.fallback;
    message = std::string("-- !!! ") + rule.name + " reset to Default !!!! --";
  }
  setAlert("", message, "");
  setShortText(PromptLine, "");
}

void takeTypedValue() {
  // While typing goes on, the entry is only updated with the current frame number.
  if (!TextEntry.finished) {
    updateTextEntry(editedField(), ExerciseOptionsFrame);
    return;
  }
  const int32_t entry = TextEntry.entryNumber;
  // Entry 0 is no number field: it only shows the Go hint.
  if (entry == 0) {
    setShortText(PromptLine, "");
    setAlert("", "Click \"Go\" to start the lesson", "with the selected options");
  }
  for (const FieldRule& rule : FieldRules) {
    if (rule.entry == entry) validateField(rule, editedField());
  }
  // After entry 0, Return or Tab moves the focus to Go.
  if (entry == 0 && (TextEntry.lastKey == KeyReturn || TextEntry.lastKey == KeyTab)) moveFocusTo(W.go);
  // When endTextEntry asks for more, the typing action stays pending for the next run; otherwise
  // the action ends.
  if (endTextEntry()) {
    ExerciseOptionsPendingAction = ActionTyping;
  } else {
    finishAction();
  }
}

// Resetting the phase makes the next display of this screen run enterOptions again.
void leavePage(int32_t nextScreen) {
  DeadlineWake = 0;
  clearFocus();
  ExerciseOptionsPhase = OptionsFirstFrame;
  ScreenNumber = nextScreen;
  finishAction();
}

// Go stops the voice notes, sets the user's lesson to the Pelmora Test and reads it back, then
// returns to the lesson choice with no current lesson.
void go() {
  stopVoiceNotes();
  setUserLesson(CurrentUser, PelmoraTestLesson);
  UserLesson = getUserLesson(CurrentUser);
  CurrentLesson = 0;
  leavePage(LessonChoiceScreen);
}
}  // namespace

void runExerciseOptionsAction() {
  // The deferred action is taken first, so it can set the pending code that the switch handles in
  // this same call.
  takeDeferredAction(ButtonSet);
  switch (ExerciseOptionsPendingAction) {
    case ActionChooseItem:
      chooseVoice();
      break;
    case ActionCloseList:
      ChoiceList.open = 0;
      finishAction();
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrList();
      break;
    case ActionTyping:
      takeTypedValue();
      break;
    case GoCode:
      go();
      break;
    case ExitProgramCode:
      leavePage(ExitRequest);
      break;
    case OpenVoiceListCode:
      openVoiceList();
      break;
    case OverviewCode:
      CurrentLesson = 0;
      leavePage(LessonChoiceScreen);
      break;
    default:
      break;  // the alert answers and unknown codes do nothing
  }
}

// --- widget drawing -------------------------------------------------------------------------------
void drawExerciseOptionsButtons() {
  drawWidget(W.go);
  // The custom controls show only in custom options mode; Go, the pictures, Exit and Overview
  // always show.
  if (CustomOptionsMode) {
    for (Widget* w : {&W.voiceMenu, &W.acceptMinimum, &W.randomPick, &W.pitchToggle, &W.amplitudeToggle,
                      &W.scopeToggle, &W.spareToggle}) {
      drawWidget(*w);
    }
  }
  for (Widget& picture : W.notePictures) drawWidget(picture);
  drawWidget(W.exit);
  drawWidget(W.overview);
}

namespace {
// A picture of size pixels with its lower left at the origin, its first row on top.
void drawPictureQuad(GLuint texture, int32_t x, int32_t y, int32_t size) {
  // The matrix push keeps the translation to this quad; blending and texturing are turned off
  // afterwards, while back-face culling stays on.
  glPushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0.0f);
  glColor4fv(PictureColour);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindTexture(GL_TEXTURE_2D, texture);
  const float s = static_cast<float>(size);
  glBegin(GL_QUADS);
  // Texture row t = 1 goes at y 0, so the image's first row lands on top.
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, PagePictureZ);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(s, 0.0f, PagePictureZ);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(s, s, PagePictureZ);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(0.0f, s, PagePictureZ);
  glEnd();
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}
}  // namespace

void drawExerciseOptionsPicture() {
  drawPictureQuad(OptionsPagePicture, PagePictureX, PagePictureY, OptionsPagePictureSize);
}

void drawSelectedNotePicture(int32_t noteIndex, int32_t slot) {
  if (noteIndex < LowestPictureNote || noteIndex > HighestPictureNote) return;  // 74 marks an empty slot
  const SlotOrigin origin = selectedNoteSlotOrigin(slot);
  drawPictureQuad(NotePictures[noteIndex - LowestPictureNote], origin.x, origin.y, NotePictureSize);
}

// --- display routine ------------------------------------------------------------------------------
namespace {
// Resets the frame schedule, the hints, the alert and the focus. The page shows when the options
// are asked for or for lesson 2; otherwise the exercise starts at once and the phase stays at the
// first frame.
void enterOptions() {
  restartFrameSchedule(ScheduleStart::Now);
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  clearAlertLines();
  moveFocusTo(W.go);
  AlertKind = 0;
  if (ShowExerciseOptions || CurrentLesson == SelectNotesLessonNumber) {
    ExerciseOptionsPhase = OptionsPage;
  } else {
    startExercise();
  }
}

void drawFrameLines(Colour colour, float z, const Rect& r) {
  ShapeList frame = {};
  // ShapeLines takes points in pairs, so each corner appears twice to draw the four edges.
  addShape(frame, ShapeLines, colour, z,
           {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y1},
            {r.x0, r.y0}});
  renderShapes(frame);
}

void drawPageTexts(int32_t phase) {
  const int32_t font = ExerciseOptionsFont;
  // The page's own title shows only for the lessons 2 and 3; the note phases title every lesson.
  const bool titled = phase != OptionsPage || CurrentLesson == SelectNotesLessonNumber ||
                      CurrentLesson == PelmoraTestLesson;
  if (phase >= OptionsPage && titled) {
    // On the page the title carries a trailing space; in the note phases it does not.
    drawTextIn(TitleBlack, font, phase == OptionsPage ? "Select 4 notes " : "Select 4 notes", TitleX, TitleY);
  }
  ShapeList rule = {};
  addShape(rule, ShapeLines, RuleColour, DepthBehindTexts, {{RuleX0, RuleY}, {RuleX1, RuleY}});
  renderShapes(rule);
  const std::string count = std::to_string(SelectedNoteCount);
  // Below 8 selected notes the line asks for more; from 8 on it asks for Go.
  drawTextIn(PageGreen, font,
             SelectedNoteCount < CountLineSwitch
                 ? "Select 4 notes you can sing easily. No of notes selected: " + count
                 : "Click Go or deselect a note: " + count,
             CountLineX, CountLineY);
  drawFrameLines(PageGreen, DepthWidgetQuads, PictureFrame);
}

void drawControlBlock(int32_t phase) {
  // The control block shows on the page and in the sound and show phases, but not in the hold
  // phase.
  if (phase < OptionsPage || phase > OptionsShowNote) return;
  const int32_t font = ExerciseOptionsFont;
  drawTextIn(PageGreen, font, "Control:", ControlLabelX, ControlLabelY);
  ShapeList box = {};
  addRectangleFrame(box, PageGreen, DepthWidgetQuads, ControlBox.x0, ControlBox.y0, ControlBox.x1, ControlBox.y1);
  renderShapes(box);
  const char* continueLine =
      phase == OptionsSoundNote ? "Continue with selected notes  " : "Continue with selected notes ";
  const char* backLine = phase == OptionsPage ? "Back to Overview............ " : "Back to Overview ........... ";
  drawTextIn(TitleBlack, font, continueLine, ControlLabelX, ContinueLineY);
  drawTextIn(TitleBlack, font, backLine, ControlLabelX, BackLineY);
}

void drawSelectedNotes() {
  // Slots 1..SelectedNoteSlots; a slot holding a value outside 3..51 draws nothing.
  for (int32_t s = 1; s <= SelectedNoteSlots; ++s) drawSelectedNotePicture(SelectedNotes[s], s);
  drawFrameLines(ColumnGrey, DepthBehindTexts, ColumnFrame);
}

void drawStaff() {
  drawGrandStaffLines(StaffX0, StaffX1, 0);
  drawClefs(StaffX0);
}

// The picture, or the staff while a note sounds; phases 2..4 show the note.
void drawNoteArea(int32_t phase) {
  if (phase < OptionsPage || phase > OptionsHoldNote) return;
  if (phase == OptionsPage) {
    // With no voice sequence counting down, the page shows its picture; while one runs, the staff
    // shows the note instead.
    if (VoiceSequenceCountdown == 0) {
      drawExerciseOptionsPicture();
      return;
    }
    drawStaff();
    drawStaffNote(StaffNoteX, StaffKey, ShownNote, StaffSprite);
    return;
  }
  // The sound phase lasts one frame, so the timed sequence starts once per shown note.
  if (phase == OptionsSoundNote) {
    setSingleVoiceNote(ShownNote);
    startTimedVoiceSequence(TimedSequenceState, SoundDelayFrames, SoundFrames, 0, 0, 0, 0, 0, 0, 0, SequenceLength);
  }
  drawStaff();
  showAllVoiceNotes();
  drawStaffNote(StaffNoteX, StaffKey, ShownNote, StaffSprite);
}

// Sound and show each last one frame, and hold lasts until the counter reaches HoldNoteFrames.
// Trace: sound moves to show with frame -1, which becomes 0; show moves to hold at 0; hold at 0
// stays, and at 1 returns to the page.
void advanceNotePhase(int32_t phase) {
  switch (phase) {
    case OptionsSoundNote:
      ExerciseOptionsPhase = OptionsShowNote;
      ExerciseOptionsFrame = -1;
      break;
    case OptionsShowNote:
      ExerciseOptionsPhase = OptionsHoldNote;
      ExerciseOptionsFrame = -1;
      break;
    case OptionsHoldNote:
      if (ExerciseOptionsFrame >= HoldNoteFrames) {
        ExerciseOptionsPhase = OptionsPage;
        ExerciseOptionsFrame = -1;
      }
      break;
    default:
      break;  // the page stays
  }
}

// The frame shows the phase that the action leaves.
void drawPageFrame() {
  // The action runs before the phase is read, so the frame draws the phase that the action leaves.
  if (ExerciseOptionsPendingAction != ActionNone || ExerciseOptionsDeferredAction != ActionNone) {
    runExerciseOptionsAction();
  }
  const int32_t phase = ExerciseOptionsPhase;
  beginScreenFrame();
  // The figure's picture follows the frame counter through its cycle.
  drawFigureFrame((ExerciseOptionsFrame % FigureCycleFrames) / FramesPerFigurePicture);
  drawPageTexts(phase);
  drawControlBlock(phase);
  drawSelectedNotes();
  drawNoteArea(phase);
  // The phase advances after the note area is drawn, so this frame still shows the old phase.
  advanceNotePhase(phase);
  drawExerciseOptionsButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(AlertBoxPicture, phase == OptionsPage
                                    ? "Choose the options with which you want to do the exercise and click \"Go\""
                                    : "Select 4 notes and click \"Go\"");
  endScreenFrame();
  // The voice sequence steps once per frame, after the frame is ended.
  stepVoiceSequence();
  ++ExerciseOptionsFrame;
}
}  // namespace

void displayExerciseOptions() {
  switch (ExerciseOptionsPhase) {
    case OptionsFirstFrame:
      enterOptions();
      break;
    case OptionsPage:
    case OptionsSoundNote:
    case OptionsShowNote:
    case OptionsHoldNote:
      drawPageFrame();
      break;
    default:
      break;  // phase 5 and others: nothing happens
  }
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines ExerciseOptionsRoutines = {
    .display = displayExerciseOptions, .setup = setupExerciseOptions, .widgetSetFor = setFor};
