// The cannot-continue screen: the explanation chosen by ErrorKind, "Exit " and the "Close" button.
#include "users/screens/cannot_continue_screen.h"

#include <iterator>

#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "users/screens/initialisation_screen.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
constexpr int32_t WorkingPhase = 1;
constexpr int32_t CloseX0 = 130, CloseX1 = 179, CloseY0 = 268, CloseY1 = 286;
constexpr int32_t TextX = 130;
constexpr int32_t FirstLineY = 620, SecondLineY = 420, ThirdLineY = 400, ExitLabelY = 290;
constexpr char Headline[] = "Sorry, we can not continue";

// By ErrorKind 0..2.
constexpr CannotContinueExplanation Explanations[] = {
    {"Sorry", "Should never come here", "For Testing only"},  // 0: none
    {"Sorry", "Your sound input device is not supported",
     "Try using a different input source from the System Preferences --> Sound --> Input"},  // 1: no microphone
    {"Sorry", "This program needs QuickTime to process midi files.",
     "Please download QuickTime version 7 or higher from the vendor's web site and install it"},  // 2: no QuickTime
};
constexpr int32_t ExplanationCount = 3;
static_assert(std::size(Explanations) == ExplanationCount);
constexpr CannotContinueExplanation NoExplanation = {"", "", ""};
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables CannotContinueVariables = {};
Widget CannotContinueCloseButton = {};

namespace {
const WidgetBinding Buttons[] = {
    {&CannotContinueCloseButton, ActionLeave, "Release Button to terminate program", "Click to terminate program"},
};
constexpr int32_t ButtonCount = 1;
static_assert(std::size(Buttons) == ButtonCount);

bool inWorkingPhase(int32_t phase) { return phase == WorkingPhase; }

// Return does nothing; any other key only resets the alert kind.
void noteKey(uint8_t key) {
  if (key != KeyReturn) AlertKind = 0;
}

const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &CannotContinueVariables.ScreenPhase, inWorkingPhase,
    &CannotContinueVariables.PendingAction, &CannotContinueVariables.DeferredAction, NoDefaultWidget,
    nullptr,  // every alert kind dismisses with 0
    nullptr, noteKey,
    1,  // special keys leave the alert lines alone
    0};
}  // namespace

CannotContinueExplanation cannotContinueExplanation(int32_t errorKind) {
  if (errorKind < 0 || errorKind >= ExplanationCount) return NoExplanation;
  return Explanations[errorKind];
}

// --- set-up ---------------------------------------------------------------------------------------
void setupCannotContinue() {
  CannotContinueVariables.ScreenPhase = EntryPhase;
  createWidget(0, CannotContinueCloseButton, KindPushButton, CloseX0, CloseX1, CloseY0, CloseY1, StateNormal, 1,
               "Close", nullptr);
  CannotContinueVariables.ScreenFont = CaptionFont;
}

// --- input handlers -------------------------------------------------------------------------------
// Special keys do nothing here: no field to move a cursor in, and the alert lines stay.
void handleCannotContinueSpecialKey(int, int, int) {}

// --- widget drawing -------------------------------------------------------------------------------
void drawCannotContinueButtons() { drawWidgetSet(Screen); }

// --- action routine -------------------------------------------------------------------------------
void runCannotContinueAction() {
  ScreenVariables& screen = CannotContinueVariables;
  takeDeferredAction(Screen);
  switch (screen.PendingAction) {
    case ActionLeave:
      toggleValue(CannotContinueCloseButton);
      CannotContinueCloseButton.state = StateNormal;
      setShortText(PromptLine, "");
      ScreenNumber = ExitRequest;
      screen.PendingAction = ActionNone;
      break;
    case ActionTyping:
      if (keepTyping(screen)) break;
      if (TextEntry.entryNumber == 0) {
        setShortText(PromptLine, "");
        setAlert("", "Click \"Exit\" to terminate the program", "");
        AlertKind = 0;
      }
      endTypingAction(screen);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveFieldOrList(screen);
      break;
    case ActionCloseList:
      closeChoiceListAction(screen);
      break;
    default:
      break;  // codes this screen does not know stay pending
  }
}

// --- display routine ------------------------------------------------------------------------------
void displayCannotContinue() {
  ScreenVariables& screen = CannotContinueVariables;
  if (screen.ScreenPhase == EntryPhase) {
    resetScreenHints();
    // The screen comes instead of the loading, which would have read the pictures it draws.
    loadFigureAndAlertPictures();
    screen.ScreenPhase = WorkingPhase;
    return;
  }
  if (screen.ScreenPhase != WorkingPhase) return;
  if (screen.PendingAction != ActionNone || screen.DeferredAction != ActionNone) runCannotContinueAction();
  beginScreenFrame();
  drawFigureOf(screen);
  const CannotContinueExplanation explanation = cannotContinueExplanation(ErrorKind);
  drawTextIn(TextBlack, screen.ScreenFont, explanation.first, TextX, FirstLineY);
  drawTextIn(TextBlack, screen.ScreenFont, explanation.second, TextX, SecondLineY);
  drawTextIn(TextBlack, screen.ScreenFont, explanation.third, TextX, ThirdLineY);
  drawTextIn(TextBlack, screen.ScreenFont, "Exit ", TextX, ExitLabelY);
  drawCannotContinueButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(CannotContinuePicture, Headline);
  endScreenFrame();
  screen.ScreenFrameCounter = nextFrameCounter(screen.ScreenFrameCounter);
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines CannotContinueRoutines = {
    .display = displayCannotContinue, .specialKey = handleCannotContinueSpecialKey, .widgetSet = &Screen};
