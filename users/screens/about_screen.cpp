// The about screen: version text, standard page frame, one "Close" button.
#include "users/screens/about_screen.h"

#include <iterator>

#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
// The display draws and runs actions only while ScreenPhase holds this value. setupAbout and
// leaving both put the screen back to EntryPhase.
constexpr int32_t WorkingPhase = 1;
constexpr int32_t CloseX0 = 580, CloseX1 = 643, CloseY0 = 158, CloseY1 = 176;
constexpr int32_t VersionLabelX = 130, VersionLabelY = 340, VersionY = 320;
constexpr char Headline[] = "About Pelmora Test";
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables AboutVariables = {};
Widget AboutCloseButton = {};

namespace {
// The single binding turns a release on Close into ActionLeave pending, with the two hint lines
// shown for that button.
const WidgetBinding Buttons[] = {
    {&AboutCloseButton, ActionLeave, "Release Button to return to the User selection dialog",
     "Click to return to the User selection dialog"},
};
constexpr int32_t ButtonCount = 1;
static_assert(std::size(Buttons) == ButtonCount);

bool inWorkingPhase(int32_t phase) { return phase == WorkingPhase; }

// Return gets the one-line hint. Any other key gets the two-line hint that also names <Return>.
void showKeyHint(uint8_t key) {
  if (key == KeyReturn) {
    setAlert("Click \"Quit\" to return", "", "");
  } else {
    setAlert("Click \"Quit\" or hit <Return>", "to return", "");
  }
  AlertKind = 0;
}

// The set writes into the phase and both action slots of AboutVariables, so a press it records is
// exactly what runAboutAction reads on a later frame.
const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &AboutVariables.ScreenPhase, inWorkingPhase, &AboutVariables.PendingAction,
    &AboutVariables.DeferredAction,
    0,        // Return on a focused "Close" leaves
    nullptr,  // every alert kind dismisses with 0
    nullptr, showKeyHint, 0, 0};
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------
void setupAbout() {
  // EntryPhase makes the next displayAbout reset the hints and focus Close before anything is
  // drawn.
  AboutVariables.ScreenPhase = EntryPhase;
  createWidget(0, AboutCloseButton, KindPushButton, CloseX0, CloseX1, CloseY0, CloseY1, StateNormal, 1, "Close",
               nullptr);
  AboutVariables.ScreenFont = CaptionFont;
}

// --- input handlers: none of its own; its routine record names its widget set ----------------------

// --- widget drawing -------------------------------------------------------------------------------
void drawAboutButtons() { drawWidgetSet(Screen); }

// --- action routine -------------------------------------------------------------------------------
void runAboutAction() {
  ScreenVariables& screen = AboutVariables;
  takeDeferredAction(Screen);
  switch (screen.PendingAction) {
    case ActionLeave:
      // Leaving puts Close back to normal and clears the prompt and focus. Returning to EntryPhase
      // means a later visit starts over, and ScreenNumber switches to user management.
      toggleValue(AboutCloseButton);
      AboutCloseButton.state = StateNormal;
      setShortText(PromptLine, "");
      clearFocus();
      screen.ScreenPhase = EntryPhase;
      ScreenNumber = UserManagementScreen;
      // Clearing the code stops displayAbout from running this action again on the next frame.
      screen.PendingAction = ActionNone;
      break;
    case ActionTyping:
      // While keepTyping returns true, the rest of this case waits for a later frame.
      if (keepTyping(screen)) break;
      // For entry number 0, the prompt is cleared and the way back is shown before the typing
      // ends.
      if (TextEntry.entryNumber == 0) {
        setShortText(PromptLine, "");
        setAlertLine2("Click \"Quit\" to return to the User selection dialog");
        AlertKind = 0;
      }
      endTypingAction(screen);
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      clearFocus();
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
void displayAbout() {
  ScreenVariables& screen = AboutVariables;
  // The first frame after entry draws nothing: it resets hints, focuses Close and moves to
  // WorkingPhase, so drawing starts one frame later.
  if (screen.ScreenPhase == EntryPhase) {
    resetScreenHints();
    moveFocusTo(AboutCloseButton);
    screen.ScreenPhase = WorkingPhase;
    return;
  }
  // Any other phase leaves the screen undrawn and its actions untouched.
  if (screen.ScreenPhase != WorkingPhase) return;
  // Actions run before drawing, so a Close release takes effect within the same frame.
  if (screen.PendingAction != ActionNone || screen.DeferredAction != ActionNone) runAboutAction();
  beginScreenFrame();
  drawFigureOf(screen);
  drawStandardPage(screen.ScreenFont, "Pelmora Test", TextBlack, "About");
  drawTextIn(PageTextBlack, screen.ScreenFont, "Version", VersionLabelX, VersionLabelY);
  drawTextIn(PageTextBlack, screen.ScreenFont, ProgramVersion, VersionLabelX, VersionY);
  drawControlBox(screen.ScreenFont, "Close About-Box .........");
  drawAboutButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(AboutPicture, Headline);
  endScreenFrame();
  // The frame counter advances only on frames that were drawn, never on the entry frame.
  screen.ScreenFrameCounter = nextFrameCounter(screen.ScreenFrameCounter);
}

// The screen's display and its widget set, which takes every input event; the screen table binds them to its
// number.
const ScreenRoutines AboutRoutines = {.display = displayAbout, .widgetSet = &Screen};
