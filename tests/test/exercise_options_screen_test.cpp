// The exercise options screen driven by scripted events without drawing: the lessons' settings, the first
// frame's hand-over, the page's widgets and chains, keys, clicks and hints, the number fields and the
// voice list, and the ways out.
#include <string>

#include "notation/song_model.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "singing/replay_options_state.h"
#include "test/exercise_options_screen.h"
#include "test/note_pictures.h"
#include "tests/users/screens/main_road_screen_test.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/store/user_changes.h"
#include "users/store/users_file.h"

namespace {
using namespace screens;

ExerciseOptionsWidgetRecords& W = ExerciseOptionsWidgets;

// Each row is one lesson's expected settings after setupExerciseOptions, starting from the same
// seeded globals, so only what the lesson writes differs between rows.
TEST(LessonSettings, CopiedByLesson) {
  struct Case {
    int32_t lesson;
    int32_t voice, countOff, tempo, sensitivity, accompaniment;
    const char* voiceCaption;
  };
  // Lesson 1 takes its tempo and keeps the accompaniment; the others the other way round. Only the
  // lowest byte of the accompaniment is written.
  const Case cases[] = {{1, 4, 1, 60, 50, 0x101, "female"},
                        {2, 2, 0, 123, 70, 0x100, "male"},
                        {3, 2, 0, 123, 70, 0x100, "male"},
                        {4, 2, 1, 123, 50, 0x100, "male"}};
  // The globals are reseeded on every pass so that one lesson's writes cannot carry into the next
  // row's expectations.
  for (const Case& c : cases) {
    SongTempo = 123;
    PlayAccompaniment = 0x101;
    // Seeding 0x200 shows that the progression switch's low byte is forced to 1 in every lesson,
    // giving 0x201 with the upper bits kept.
    ReplayDisplaySwitches[PitchProgressionSwitch] = 0x200;
    ReplayDisplaySwitches[PitchEnvelopeSwitch] = 7;
    CurrentLesson = c.lesson;
    setupExerciseOptions();
    EXPECT_EQ(AssistanceVoice, c.voice) << c.lesson;
    EXPECT_EQ(CountOffType, c.countOff) << c.lesson;
    EXPECT_EQ(SongTempo, c.tempo) << c.lesson;
    EXPECT_EQ(PitchSensitivitySetting, c.sensitivity) << c.lesson;
    EXPECT_EQ(PlayAccompaniment, c.accompaniment) << c.lesson;
    EXPECT_EQ(ReplayDisplaySwitches[PitchProgressionSwitch], 0x201) << c.lesson;
    EXPECT_EQ(ReplayDisplaySwitches[PitchEnvelopeSwitch], 7) << c.lesson;  // not copied
    EXPECT_EQ(std::string(textOf(W.voiceMenu.caption)), c.voiceCaption) << c.lesson;
    // Setup always leaves the phase at the first frame, so the next display call decides which
    // screen actually follows.
    EXPECT_EQ(ExerciseOptionsPhase, OptionsFirstFrame);
  }
}

// Lessons outside 1..4, including 0 and negatives, stop the program rather than fall back to a
// default.
TEST(LessonSettings, OtherLessonsHalt) {
  for (int32_t lesson : {0, 5, -1}) {
    CurrentLesson = lesson;
    // The process exit code is the stop number modulo 250, and stderr must carry
    // "stopNumber=7751", so both the code and the message identify this stop.
    EXPECT_EXIT(setupExerciseOptions(), ::testing::ExitedWithCode(StopExerciseOptionsLesson % 250),
                "stopNumber=7751");
  }
}

// The pictures form rows of 12 columns, 45 pixels apart horizontally and 90 apart vertically, each
// 36 by 80. For example, picture 11 has x0 = 30 + 11*45 = 525. Pictures 49..51 fill the extra
// column at x 570 and repeat the C of rows 0..2.
TEST(ExerciseOptionsLayout, NotePicturePlaces) {
  struct Case {
    int32_t picture;
    NotePicturePlace place;
  };
  // For pictures 0..48, noteIndex is picture + 3, so picture 48 gets 51. The three extra pictures
  // take the noteIndex of the C starting their row: 15, 27 and 39.
  const Case cases[] = {
      {0, {30, 66, 300, 380, 3}},     // C2
      {1, {75, 111, 300, 380, 4}},    // C#2
      {11, {525, 561, 300, 380, 14}},  // B2
      {12, {30, 66, 390, 470, 15}},   // C3
      {47, {525, 561, 570, 650, 50}},  // B5
      {48, {570, 606, 570, 650, 51}},  // C6, at the end of row 3
      {49, {570, 606, 300, 380, 15}},  // C3 again, at the end of row 0
      {50, {570, 606, 390, 470, 27}},  // C4 again
      {51, {570, 606, 480, 560, 39}},  // C5 again
  };
  for (const Case& c : cases) {
    const NotePicturePlace p = notePicturePlace(c.picture);
    EXPECT_EQ(p.x0, c.place.x0) << c.picture;
    EXPECT_EQ(p.x1, c.place.x1) << c.picture;
    EXPECT_EQ(p.y0, c.place.y0) << c.picture;
    EXPECT_EQ(p.y1, c.place.y1) << c.picture;
    EXPECT_EQ(p.noteIndex, c.place.noteIndex) << c.picture;
  }
}

TEST(ExerciseOptionsLayout, SelectedNoteSlots) {
  struct Case {
    int32_t slot, x, y;
  };
  // Slots run three to a row, 45 pixels apart, and each new row sits 83 pixels higher. Slot 18 is
  // in row (18-1)/3 = 5 and column 2, giving x = 960 + 90 = 1050 and y = 604 - 5*83 = 189.
  const Case cases[] = {{1, 960, 604}, {2, 1005, 604}, {3, 1050, 604}, {4, 960, 521}, {18, 1050, 189}};
  for (const Case& c : cases) {
    EXPECT_EQ(selectedNoteSlotOrigin(c.slot).x, c.x) << c.slot;
    EXPECT_EQ(selectedNoteSlotOrigin(c.slot).y, c.y) << c.slot;
  }
}

TEST(ExerciseOptionsFields, NumbersOfTheFields) {
  struct Case {
    const char* text;
    bool number;
    int32_t value;
  };
  // The accepted form is an optional single leading plus followed only by digits, up to
  // 2147483647. Empty text, a lone or doubled plus, a minus, a trailing plus, a decimal point and
  // anything past the int32 range are all rejected.
  const Case cases[] = {{"72", true, 72},          {"+7", true, 7},        {"0", true, 0},
                        {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"99999999999999999999", false, 0},
                        {"", false, 0},            {"+", false, 0},        {"++7", false, 0},
                        {"-5", false, 0},          {"7+", false, 0},       {"1.5", false, 0}};
  for (const Case& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(parseFieldNumber(c.text, value), c.number) << c.text;
    // The value is checked only for accepted text, since a rejected parse makes no promise about
    // what it leaves in the output.
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

class ExerciseOptionsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The screen record binds the options routines and runExerciseOptionsAction, so the base
    // fixture's key, click and hover helpers reach this screen.
    screen = {&ExerciseOptionsRoutines, runExerciseOptionsAction, nullptr};
    // Both action codes are cleared so that a code posted in an earlier test cannot run in this
    // one.
    ExerciseOptionsPendingAction = ExerciseOptionsDeferredAction = 0;
    ShowExerciseOptions = 0;
    AcceptMinimum = RandomPick = 0;
    AssistanceVoice = 1;
    // Distinct texture numbers, 1000+i for the normal pictures and 2000+i for the picked ones, let
    // WidgetsAndChains tell which texture each toggle received.
    for (int32_t i = 0; i < NotePictureCount; ++i) {
      NotePictures[i] = 1000 + i;
      PickedNotePictures[i] = 2000 + i;
    }
  }
  void TearDown() override {
    ShowExerciseOptions = 0;
    ScreenTest::TearDown();
  }
  // The lesson's options screen after its first frame.
  void enter(int32_t lesson) {
    CurrentLesson = lesson;
    setupExerciseOptions();
    ScreenNumber = ExerciseOptionsScreen;
    displayExerciseOptions();
  }
  void run() {
    // This mimics the work of one frame: the action runner is called only when a pending or
    // deferred code exists.
    if (ExerciseOptionsPendingAction != 0 || ExerciseOptionsDeferredAction != 0) runExerciseOptionsAction();
  }
  std::string hint() const { return std::string(textOf(HoverHint)); }
  // The field opened for typing, as an added way of opening it would.
  void openField(Widget& field) {
    // The caption is emptied before entry starts, and ActionTyping is posted so that the next
    // run() processes the typed text.
    setShortText(field.caption, "");
    startTextEntry(field);
    ExerciseOptionsPendingAction = ActionTyping;
  }
};

// The Pelmora Test's lesson starts the exercise in the first frame, which draws nothing.
TEST_F(ExerciseOptionsTest, FirstFrameStartsThePelmoraTest) {
  // A leftover alert, hint and deadline flag are planted so the test can check that entering
  // lesson 3 clears them.
  setAlert("left over", "", "");
  AlertKind = 2;
  setShortText(HoverHint, "old");
  DeadlineWake = 1;
  enter(3);
  EXPECT_EQ(ScreenNumber, PelmoraTestScreen);
  // The switch restarts the tick count, and the schedule origin is set to the fixed clock value
  // FixedNowMs.
  EXPECT_EQ(TickCount, 0);
  EXPECT_EQ(ScheduleOrigin, FixedNowMs);
  EXPECT_EQ(ExerciseOptionsPhase, OptionsFirstFrame);
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(W.go.focus, 0);  // "Go" took the focus and lost it again
  EXPECT_EQ(DeadlineWake, 0);
  EXPECT_EQ(AlertKind, 0);
  EXPECT_TRUE(line1().empty());
  EXPECT_TRUE(hint().empty());
}

TEST_F(ExerciseOptionsTest, FirstFrameByLessonAndOptionsFlag) {
  struct Case {
    int32_t lesson;
    uint8_t show;
    int32_t screen;
    int32_t phase;
  };
  // With the flag clear, only lesson 2 stays on the options page, lesson 3 goes to the Pelmora
  // Test and lesson 4 to the empty screen. With the flag set, every lesson stays on the page.
  const Case cases[] = {{2, 0, ExerciseOptionsScreen, OptionsPage}, {3, 0, PelmoraTestScreen, OptionsFirstFrame},
                        {4, 0, EmptyScreen, OptionsFirstFrame},     {3, 1, ExerciseOptionsScreen, OptionsPage},
                        {4, 1, ExerciseOptionsScreen, OptionsPage}, {2, 1, ExerciseOptionsScreen, OptionsPage}};
  for (const Case& c : cases) {
    ShowExerciseOptions = c.show;
    enter(c.lesson);
    EXPECT_EQ(ScreenNumber, c.screen) << c.lesson << " " << int(c.show);
    EXPECT_EQ(ExerciseOptionsPhase, c.phase) << c.lesson << " " << int(c.show);
  }
  // The last row leaves lesson 2 on its page, where "Go" holds the focus.
  EXPECT_EQ(FocusedWidget, &W.go);
}

TEST_F(ExerciseOptionsTest, StartExerciseByLesson) {
  // The array is indexed by lesson number, and entries 0 and 1 are never read because the loop
  // covers lessons 2..4 only.
  const int32_t screens[] = {0, 0, ExercisePauseScreen, PelmoraTestScreen, EmptyScreen};
  for (int32_t lesson = 2; lesson <= 4; ++lesson) {
    CurrentLesson = lesson;
    ExerciseOptionsPhase = OptionsPage;
    DeadlineWake = 1;
    startExercise();
    EXPECT_EQ(ScreenNumber, screens[lesson]);
    EXPECT_EQ(ExerciseOptionsPhase, OptionsFirstFrame);
    EXPECT_EQ(DeadlineWake, 0);
  }
  CurrentLesson = 1;
  // Lesson 1 has no exercise to start, so the call stops the program with stop number 7752.
  EXPECT_EXIT(startExercise(), ::testing::ExitedWithCode(StopStartExerciseLesson % 250), "stopNumber=7752");
}

TEST_F(ExerciseOptionsTest, WidgetsAndChains) {
  // Flag 5 is set only while the page is built, so picture 5 starts unselected without leaking
  // into later tests.
  NotePickFlags[5] = 1;
  enter(2);
  NotePickFlags[5] = 0;
  EXPECT_EQ(std::string(textOf(W.go.caption)), "Go");
  EXPECT_EQ(W.go.next, &W.voiceMenu);
  EXPECT_EQ(W.voiceMenu.next, &W.customToggle);
  EXPECT_EQ(W.customToggle.next, &W.acceptMinimum);
  EXPECT_EQ(W.acceptMinimum.next, &W.randomPick);
  EXPECT_EQ(W.randomPick.next, nullptr);
  EXPECT_EQ(W.exit.next, &W.overview);
  EXPECT_EQ(W.overview.next, &W.go);
  EXPECT_EQ(W.acceptMinimum.entryNumber, AcceptMinimumEntry);
  EXPECT_EQ(W.randomPick.entryNumber, RandomPickEntry);
  EXPECT_EQ(W.customToggle.value, 1);
  EXPECT_EQ(W.pitchToggle.value, 0);  // the first display switch is set
  EXPECT_EQ(W.spareToggle.value, 1);
  for (int32_t i = 0; i < NotePictureToggleCount; ++i) {
    const Widget& picture = W.notePictures[i];
    // The picture's noteIndex minus 3 picks its texture slot. Picture 0 (index 3) uses slot 0, and
    // picture 49 (index 15) reuses slot 12, the C3 textures.
    const int32_t index = notePicturePlace(i).noteIndex - 3;
    EXPECT_EQ(picture.kind, KindPictureToggle);
    EXPECT_EQ(picture.value, i == 5 ? 0 : 1) << i;
    EXPECT_EQ(picture.offPicture, static_cast<GLuint>(2000 + index)) << i;
    EXPECT_EQ(picture.onPicture, static_cast<GLuint>(1000 + index)) << i;
    EXPECT_EQ(picture.offWidth, 128);
    EXPECT_EQ(picture.onHeight, 128);
  }
}

// "Go": Return on the focused button, or a release over it; the press posts nothing.
TEST_F(ExerciseOptionsTest, GoStoresLessonThreeAndReturnsToTheLessonChoice) {
  // One user is created with lesson 2 stored; "Go" must raise the stored lesson to 3.
  createUsersFile("Mia", "ZuLanterns");
  CurrentUser = 1;
  setUserLesson(1, 2);
  enter(2);
  key(KeyReturn);
  EXPECT_EQ(ExerciseOptionsPendingAction, GoCode);
  run();
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  EXPECT_EQ(getUserLesson(1), 3);
  EXPECT_EQ(UserLesson, 3);
  EXPECT_EQ(CurrentLesson, 0);
  EXPECT_EQ(ExerciseOptionsPhase, OptionsFirstFrame);
  EXPECT_EQ(FocusedWidget, nullptr);
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone);

  // Lesson 1 is stored before the second round, and "Go" still writes 3, so the value is set
  // rather than incremented.
  setUserLesson(1, 1);
  enter(2);
  press(centreX(W.go), centreY(W.go));
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone);
  // A release beside the button, after a press on it, posts nothing.
  release(W.go.x1 + 5, centreY(W.go));
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone);
  click(W.go);
  EXPECT_EQ(ExerciseOptionsPendingAction, GoCode);
  hover(5, 5);  // motion before the next frame: the release survives in the deferred code
  run();
  EXPECT_EQ(getUserLesson(1), 3);
}

TEST_F(ExerciseOptionsTest, OverviewAndExit) {
  createUsersFile("Mia", "ZuLanterns");
  CurrentUser = 1;
  setUserLesson(1, 2);
  enter(2);
  click(W.overview);
  run();
  EXPECT_EQ(ScreenNumber, LessonChoiceScreen);
  // "Overview" leaves the stored lesson as it was and only returns to the lesson choice.
  EXPECT_EQ(getUserLesson(1), 2);
  EXPECT_EQ(CurrentLesson, 0);
  enter(2);
  click(W.exit);
  run();
  EXPECT_EQ(ScreenNumber, ExitRequest);
  EXPECT_EQ(ExerciseOptionsPhase, OptionsFirstFrame);
}

TEST_F(ExerciseOptionsTest, KeyHintsAndAlertAnswers) {
  enter(2);
  // Any key other than Return or Escape shows the three help lines.
  key('x');
  EXPECT_EQ(line1(), "Click \"Go\" or hit <Return>");
  EXPECT_EQ(line2(), "to start exercise");
  EXPECT_EQ(line3(), "or \"Quit\" to return");
  key('y');  // only Return or Escape dismiss
  EXPECT_FALSE(line1().empty());
  // Return dismisses the alert, posts nothing and also drops the focus.
  key(KeyReturn);
  EXPECT_TRUE(line1().empty());
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone);
  EXPECT_EQ(FocusedWidget, nullptr);
  key(KeyReturn);  // "Go" lost the focus with the alert
  EXPECT_EQ(line1(), "Click \"Go\"");
  // Special keys leave the alert lines.
  special(SpecialKeyLeft);
  EXPECT_EQ(line1(), "Click \"Go\"");

  // The expected code is indexed by alert kind: kinds 1..3 post 37..39 on release, while kinds 0
  // and 4 post nothing.
  const int32_t codes[] = {0, 37, 38, 39, 0};
  for (int32_t kind = 0; kind <= 4; ++kind) {
    setAlert("Note", "", "");
    AlertKind = kind;
    click(centreX(W.go), centreY(W.go));  // the release only dismisses
    EXPECT_EQ(ExerciseOptionsPendingAction, codes[kind]) << kind;
    run();
    // None of the posted codes moves the test off the options screen.
    EXPECT_EQ(ScreenNumber, ExerciseOptionsScreen);
  }
}

// The note pictures give hints only on the page itself, and a click on one changes nothing.
TEST_F(ExerciseOptionsTest, NotePictureHints) {
  enter(2);
  struct Case {
    int32_t picture;
    const char* hover;
    const char* held;
  };
  const Case cases[] = {
      {12, "Click to include/exclude the note C3", "Release Button to include/exclude the note C3"},
      {49, "CClick to include/exclude the note C3", "Release Button to include/exclude the note C3"},
      {1, "Click to include/exclude the note C#2", "Release Button to include/exclude the note C#2"},
      {48, "Click to include/exclude the note C6", "Release Button to include/exclude the note C6"},
      {51, "Click to include/exclude the note C5", "Release Button to include/exclude the note C5"},
  };
  for (const Case& c : cases) {
    const Widget& picture = W.notePictures[c.picture];
    hover(centreX(picture), centreY(picture));
    EXPECT_EQ(hint(), c.hover) << c.picture;
    EXPECT_EQ(picture.state, StatePointerOver);
    press(centreX(picture), centreY(picture));
    // A drag over the held picture swaps the hover hint for its "Release Button" form.
    routeMotion(*screen.routines, centreX(picture), glutY(centreY(picture)));
    EXPECT_EQ(hint(), c.held) << c.picture;
    release(centreX(picture), centreY(picture));
    run();
    EXPECT_EQ(ScreenNumber, ExerciseOptionsScreen);
    // The value stays 1 after the release and run, so the click toggles nothing.
    EXPECT_EQ(picture.value, 1);
  }
  hover(centreX(W.exit), centreY(W.exit));
  EXPECT_EQ(hint(), "Click to exit the program");
  hover(centreX(W.overview), centreY(W.overview));
  EXPECT_EQ(hint(), "Click to return to the select lesson menu");
  hover(centreX(W.go), centreY(W.go));
  EXPECT_EQ(hint(), "Click to start the exercice with the selected options");
  // In the sound, show and hold phases, the note pictures give no hint while the buttons still do.
  for (int32_t phase : {OptionsSoundNote, OptionsShowNote, OptionsHoldNote}) {
    ExerciseOptionsPhase = phase;
    hover(centreX(W.notePictures[12]), centreY(W.notePictures[12]));
    EXPECT_TRUE(hint().empty()) << phase;
    hover(centreX(W.go), centreY(W.go));
    EXPECT_FALSE(hint().empty()) << phase;
  }
  // Outside phases 1..4 the pointer does nothing.
  ExerciseOptionsPhase = OptionsQuiet;
  // In the quiet phase, hovering over empty space leaves the previous hint from "Go" in place.
  hover(5, 5);
  EXPECT_FALSE(hint().empty());
}

TEST_F(ExerciseOptionsTest, NumberFields) {
  struct Case {
    Widget* field;
    const char* typed;
    int32_t value;
    const char* message;
  };
  // AcceptMinimum accepts 30..200, and anything else, including unparsable text, falls back to 72
  // with the reset message. For RandomPick, 0 falls back to 10.
  const Case cases[] = {
      {&W.acceptMinimum, "29", 72, "-- !!! AcceptMinimum reset to Default !!!! --"},
      {&W.acceptMinimum, "30", 30, "AcceptMinimum set to 30"},
      {&W.acceptMinimum, "200", 200, "AcceptMinimum set to 200"},
      {&W.acceptMinimum, "201", 72, "-- !!! AcceptMinimum reset to Default !!!! --"},
      {&W.acceptMinimum, "", 72, "-- !!! AcceptMinimum reset to Default !!!! --"},
      {&W.acceptMinimum, "+", 72, "-- !!! AcceptMinimum reset to Default !!!! --"},
      {&W.acceptMinimum, "+45", 45, "AcceptMinimum set to 45"},
      {&W.acceptMinimum, "4+5", 45, "AcceptMinimum set to 45"},     // "+" after a digit is dropped
      {&W.acceptMinimum, "4a5x", 45, "AcceptMinimum set to 45"},    // so are letters
      {&W.acceptMinimum, "99999999999", 72, "-- !!! AcceptMinimum reset to Default !!!! --"},
      {&W.randomPick, "0", 10, "-- !!! RandomPick reset to Default !!!! --"},
      {&W.randomPick, "1", 1, "RandomPick set to 1"},
      {&W.randomPick, "+7", 7, "RandomPick set to 7"},
  };
  enter(2);
  for (const Case& c : cases) {
    openField(*c.field);
    type(c.typed);
    key(KeyReturn);
    run();
    // The field decides which global holds the result, so a single table can cover both fields.
    const int32_t value = c.field == &W.acceptMinimum ? AcceptMinimum : RandomPick;
    EXPECT_EQ(value, c.value) << c.typed;
    EXPECT_TRUE(line1().empty()) << c.typed;
    EXPECT_EQ(line2(), c.message) << c.typed;
    EXPECT_EQ(TextEntry.editing, 0) << c.typed;
    EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone) << c.typed;
  }
}

// Escape gives the field its caption back and leaves the number; a click beside the field finishes it
// as the key 0 would.
TEST_F(ExerciseOptionsTest, EscapeAndClickOutsideAField) {
  // A preset value of 55 shows that Escape keeps the number the field had before.
  AcceptMinimum = 55;
  enter(2);
  openField(W.acceptMinimum);
  type("12");
  key(KeyEscape);
  run();
  EXPECT_EQ(AcceptMinimum, 55);
  EXPECT_EQ(std::string(textOf(W.acceptMinimum.caption)), "");
  // After Escape, the alert returns to the lines that point to "Go".
  EXPECT_EQ(line2(), "Click \"Go\" to start the lesson");
  EXPECT_EQ(line3(), "with the selected options");
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionNone);

  openField(W.randomPick);
  type("5");
  // Without Return, the run only echoes the typed text into the caption and keeps ActionTyping
  // pending.
  run();  // still typing: the field shows the text
  EXPECT_EQ(std::string(textOf(W.randomPick.caption)), "5");
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionTyping);
  // A click outside posts ActionLeaveField. The first run turns it back into ActionTyping, as the
  // key 0 would, and the second run stores the number.
  click(5, 5);
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionLeaveField);
  run();
  EXPECT_EQ(ExerciseOptionsPendingAction, ActionTyping);
  run();
  EXPECT_EQ(RandomPick, 5);
  EXPECT_EQ(line2(), "RandomPick set to 5");
  EXPECT_EQ(TextEntry.editing, 0);
  EXPECT_EQ(FocusedWidget, nullptr);
}

TEST_F(ExerciseOptionsTest, VoiceList) {
  enter(2);
  // The open-list code is posted directly, as the voice menu's click would post it.
  ExerciseOptionsPendingAction = OpenVoiceListCode;
  run();
  ASSERT_TRUE(ChoiceList.open);
  EXPECT_EQ(ChoiceList.owner, VoiceListOwner);
  EXPECT_EQ(ChoiceList.count, 4);
  EXPECT_EQ(prompt(), "Choose Assistance voice");
  // Rows are indexed by voice number, so clicking row 3 ("sinus") sets AssistanceVoice to 3.
  const char* names[] = {"mute", "flute", "male", "sinus", "female"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(std::string(textOf(ChoiceList.rows[i].caption)), names[i]);
  const Widget& sinus = ChoiceList.rows[3];
  click(centreX(sinus), centreY(sinus));
  run();
  EXPECT_EQ(AssistanceVoice, 3);
  EXPECT_EQ(std::string(textOf(W.voiceMenu.caption)), "sinus");
  EXPECT_FALSE(ChoiceList.open);
  // After the choice, the chosen row reads 0 and the previously chosen row 2 reads 1, since lesson
  // 2 had set voice 2.
  EXPECT_EQ(ChoiceList.rows[3].value, 0);
  EXPECT_EQ(ChoiceList.rows[2].value, 1);
  EXPECT_TRUE(prompt().empty());
  // A click beside the open list closes it.
  ExerciseOptionsPendingAction = OpenVoiceListCode;
  run();
  // A click at (10, 10), outside the list, closes it without changing the voice.
  click(10, 10);
  run();
  EXPECT_FALSE(ChoiceList.open);
  EXPECT_EQ(AssistanceVoice, 3);
}

}  // namespace
