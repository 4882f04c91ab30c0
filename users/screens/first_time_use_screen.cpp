// The first-time use screen: the name and password fields with their typing flow, "Go" and "Exit", and
// the import page that nothing selects.
#include "users/screens/first_time_use_screen.h"

#include <sodium.h>

#include <iterator>
#include <string>

#include "settings.h"
#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"
#include "users/screens/user_fields.h"
#include "users/screens/user_management_screen.h"
#include "users/store/kept_files.h"
#include "users/store/user_changes.h"
#include "users/store/user_records.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
constexpr int32_t FieldX0 = 130, FieldX1 = 390;
constexpr int32_t NameY0 = 390, NameY1 = 406;
constexpr int32_t PasswordY0 = 350, PasswordY1 = 366;
constexpr int32_t ButtonX0 = 130, ButtonX1 = 175;
constexpr int32_t GoY0 = 310, GoY1 = 328;
constexpr int32_t ExitY0 = 270, ExitY1 = 288;
constexpr int32_t LabelX = 130;
constexpr int32_t NameLabelY = 410, PasswordLabelY = 370, GoLabelY = 330, ExitLabelY = 290;
constexpr int32_t ImportLine1Y = 410, ImportLine2Y = 390, ImportLine3Y = 370, ImportLine4Y = 330,
                  ImportLine5Y = 290;

constexpr char EntryHeadline[] = "First Time Use: Finishing installation";
constexpr char Headline[] = "First Time Use: Finish installation";
constexpr char ImportHeadline[] = "First Time Use: Import TimeLine statistics";
constexpr char GoHint[] = "Click \"Go\" to finish the Installation";
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables FirstTimeUseVariables = {EntryPhase, 0, CaptionFont, 0, 0};
FirstTimeUseWidgetRecords FirstTimeUseWidgets = {};
// AdminName and AdminPassword keep the typed values between frames until "Go". The password is
// wiped once the files are created.
ShortText AdminName = {};
ShortText AdminPassword = {};

namespace {
// W and V are short aliases for this screen's widget records and variables, used throughout the
// file.
FirstTimeUseWidgetRecords& W = FirstTimeUseWidgets;

// Order matters: GoIndex 2 names the third binding, "Go", as the set's default widget.
const WidgetBinding Buttons[] = {
    {&W.nameField, OpenAdminNameCode, "Release Button to activate Name Input Field",
     "Click to clear and activate Name Input Field"},
    {&W.passwordField, OpenAdminPasswordCode, "Release Button to activate Password Input Field",
     "Click to clear and activate Password Input Field"},
    {&W.go, FirstTimeGoCode, "Release Button to finish Installation and begin using the program",
     "Click to finish Installation and begin using the program"},
    {&W.exit, FirstTimeExitCode, "Release Button to Exit the program", "Click to Exit the program"},
};
constexpr int32_t ButtonCount = 4;
static_assert(std::size(Buttons) == ButtonCount);
constexpr int32_t GoIndex = 2;

// The import buttons form their own set, with ImportIndex 0 making ImportLetStats its default.
// runFirstTimeUseAction does nothing with their codes.
const WidgetBinding ImportButtons[] = {
    {&W.importLetStats, FirstTimeImportCode, "Release Button to get to the Import Dialog",
     "Click to get to the Import Dialog"},
    {&W.cancelImport, FirstTimeCancelImportCode, "Release Button to start the program", "Click to start the program"},
};
constexpr int32_t ImportButtonCount = 2;
static_assert(std::size(ImportButtons) == ImportButtonCount);
constexpr int32_t ImportIndex = 0;

bool inWorkingPhase(int32_t phase) { return phase == FirstTimeUseWorkingPhase; }
bool inImportPhase(int32_t phase) { return phase == FirstTimeUseImportPhase; }

// After a missing-name or short-password alert, dismissing it returns the code that reopens the
// field at fault. Every other kind returns ActionNone.
int32_t dismissCode(int32_t alertKind) {
  if (alertKind == AlertKindNameMissing) return OpenAdminNameCode;
  if (alertKind == AlertKindPasswordShort) return OpenAdminPasswordCode;
  return ActionNone;
}

// Name keys are judged together with TextEntry.length, the count typed so far. Password keys are
// judged alone, and any other entry number lets no key through.
bool keyPasses(int32_t entryNumber, uint8_t key) {
  if (entryNumber == AdminNameEntry) return nameFieldKeyPasses(key, TextEntry.length);
  if (entryNumber == AdminPasswordEntry) return passwordFieldKeyPasses(key);
  return false;
}

void showKeyHint(uint8_t) {
  setAlert("Click a field to change it", GoHint, "or \"Exit\" to quit the program without changes");
  AlertKind = 0;
}

void showImportKeyHint(uint8_t) {
  setAlert("Click \"Cancel\" to skip Statistics Import", "Click \"Import\" to import a statistic file", "");
  AlertKind = 0;
}

ScreenVariables& V = FirstTimeUseVariables;

// Both sets share the phase and both action slots of FirstTimeUseVariables. currentSet chooses
// between them by ScreenPhase.
const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &V.ScreenPhase, inWorkingPhase, &V.PendingAction, &V.DeferredAction, GoIndex,
    dismissCode, keyPasses, showKeyHint, 0,
    1,  // passive motion waits while a release's code is pending
};
const ScreenWidgetSet ImportScreen = {
    ImportButtons, ImportButtonCount, &V.ScreenPhase, inImportPhase, &V.PendingAction, &V.DeferredAction,
    ImportIndex, dismissCode, keyPasses, showImportKeyHint, 0, 1,
};

// Only FirstTimeUseImportPhase selects the import set. Every other phase, EntryPhase included,
// gets the main set.
const ScreenWidgetSet& currentSet() { return V.ScreenPhase == FirstTimeUseImportPhase ? ImportScreen : Screen; }
// Every event the screen has no handler for goes to the set of its phase.
const ScreenWidgetSet& setFor(ScreenEvent) { return currentSet(); }

// The password never stays in memory longer than it is needed.
void wipeAdminPassword() { sodium_memzero(&AdminPassword, sizeof(AdminPassword)); }
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------
// The Tab chain is the ring name field, password field, "Go", "Exit", "ImportLetStats", "CancelInport".
void setupFirstTimeUse() {
  // Each widget names the one listed before it, and the name field names cancelImport, which
  // closes the ring.
  createWidget(AdminNameEntry, W.nameField, KindTextField, FieldX0, FieldX1, NameY0, NameY1, StateNormal, 1, "",
               &W.cancelImport);
  createWidget(AdminPasswordEntry, W.passwordField, KindPasswordField, FieldX0, FieldX1, PasswordY0, PasswordY1,
               StateNormal, 1, "", &W.nameField);
  createWidget(0, W.go, KindPushButton, ButtonX0, ButtonX1, GoY0, GoY1, StateNormal, 1, "Go", &W.passwordField);
  createWidget(0, W.exit, KindPushButton, ButtonX0, ButtonX1, ExitY0, ExitY1, StateNormal, 1, "Exit", &W.go);
  // The import buttons share Go's box, x 130..175 and y 310..328. Only the import frame draws
  // them, so they never overlap a drawn Go.
  createWidget(0, W.importLetStats, KindPushButton, ButtonX0, ButtonX1, GoY0, GoY1, StateNormal, 1, "ImportLetStats",
               &W.exit);
  createWidget(0, W.cancelImport, KindPushButton, ButtonX0, ButtonX1, GoY0, GoY1, StateNormal, 1, "CancelInport",
               &W.importLetStats);
  V.ScreenFont = CaptionFont;
  // EntryPhase makes the next display open the name field and draw the entry frame.
  V.ScreenPhase = EntryPhase;
}

// --- input handlers -------------------------------------------------------------------------------
void handleFirstTimeUseKey(unsigned char key, int x, int y) {
  // The alert is dismissed by this screen's own release rule.
  if (alertShowing()) {
    // Return or Escape over an alert is replayed as a left-button release at 0,0. It therefore
    // follows the mouse handler's rule, including the two releases an AlertKindTypedTooShort alert
    // needs.
    if (key == KeyReturn || key == KeyEscape) handleFirstTimeUseMouse(LeftButton, ButtonUp, 0, 0);
    return;
  }
  handleWidgetSetKey(currentSet(), key, x, y);
}

// A release on an alert of kind 1 only resets the kind; the alert stays for a second dismissal.
void handleFirstTimeUseMouse(int button, int state, int x, int y) {
  const ScreenWidgetSet& set = currentSet();
  // Events outside the active set's own phase, such as those in EntryPhase, are dropped here.
  if (!set.inWorkingPhase(V.ScreenPhase)) return;
  // Presses are swallowed as well, so no widget reacts while this alert is up.
  if (alertShowing() && AlertKind == AlertKindTypedTooShort) {
    if (state == ButtonUp) {
      AlertKind = 0;
      V.PendingAction = ActionNone;
    }
    return;
  }
  handleWidgetSetMouse(set, button, state, x, y);
}


// --- widget drawing -------------------------------------------------------------------------------
void drawFirstTimeUseButtons() { drawWidgetSet(Screen); }
void drawFirstTimeUseImportButtons() { drawWidgetSet(ImportScreen); }

// --- action routine -------------------------------------------------------------------------------
namespace {
void openNameField() { openEmptyField(W.nameField, "Type your Name and press <Return> or hit <Escape>", V); }
void openPasswordField(std::string_view prompt) { openEmptyField(W.passwordField, prompt, V); }

// "Go": with a name and a long enough password the three files are created.
void finishInstallation() {
  clearFocus();
  // An empty name only raises an alert whose dismissal reopens the name field. Nothing is written.
  if (isEmptyText(AdminName)) {
    setAlert("AdminName must have at least 1 Character", "", "");
    AlertKind = AlertKindNameMissing;
  } else {
    if (isEmptyText(AdminPassword)) {
      // An empty password is replaced by the default from settings before the length check below,
      // so an untouched field can still finish.
      setShortText(AdminPassword, settings::DefaultAdminPassword);
      clearAlertLines();
    } else if (textOf(AdminPassword).size() >= ShortestAdminPassword) {
      setAlertLine2("AdminPassword changed 2");
      AlertKind = 0;
    }
    // Only this branch writes files. It passes the name and password to createUsersFile, wipes the
    // password, and sets up user management before switching screens.
    if (textOf(AdminPassword).size() >= ShortestAdminPassword) {
      // The score file is created with the other two, as one set.
      createUsersFile(textOf(AdminName), textOf(AdminPassword));
      wipeAdminPassword();
      setupUserManagement();
      ScreenNumber = UserManagementScreen;
    } else {
      setAlert("AdminPassword must have at least 5 characters", "", "");
      AlertKind = AlertKindPasswordShort;
    }
  }
  // Whatever the outcome, Go returns to normal, the prompt clears, and the code is cleared so this
  // runs only once per press.
  W.go.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void exitWithoutChanges() {
  clearFocus();
  // The pending code is cleared below, so the exit is requested a single time.
  toggleValue(W.exit);
  ScreenNumber = ExitRequest;
  W.exit.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

// Step 1 of a finished entry: the typed value is taken.
void takeTypedValue() {
  // entryNumber selects which value is taken. Entry 0 takes none and only puts the Go hint back.
  switch (TextEntry.entryNumber) {
    case 0:
      setShortText(PromptLine, "");
      setHintLines(GoHint, "or click \"Exit\" to quit the program unchanged");
      break;
    case AdminNameEntry: {
      const std::string_view typed = enteredText();
      setShortText(W.nameField.caption, typed);
      // The caption shows everything typed, but AdminName keeps at most UserNameCapacity
      // characters, the 40 bytes of the record's name field.
      setShortText(AdminName, typed.substr(0, UserNameCapacity));
      if (!isEmptyText(AdminName)) {
        setHintLines("AdminName set to: ", textOf(AdminName));
        setShortText(PromptLine, "");
      } else {
        setAlert("AdminName must have at least 1 character", "", "");
        AlertKind = AlertKindNameMissing;
      }
      break;
    }
    case AdminPasswordEntry: {
      const std::string_view typed = enteredText();
      setShortText(AdminPassword, typed);
      // An empty typing raises no alert and leaves AdminPassword empty, so finishInstallation
      // later puts the default in. Any shorter non-empty text raises the short-password alert.
      if (typed.size() >= ShortestAdminPassword) {
        setAlertLine2("AdminPassword changed 1");
        setShortText(PromptLine, "");
      } else if (!typed.empty()) {
        setAlert("AdminPassword must have at least 5 characters", "", "");
        AlertKind = AlertKindPasswordShort;
      }
      break;
    }
    default:
      // Any other entry number halts the run, with that number as the hint.
      haltWithStop(TextEntry.entryNumber, StopFirstTimeUseEntry);
  }
}

bool endedByTabOrReturn() { return TextEntry.lastKey == KeyTab || TextEntry.lastKey == KeyReturn; }

// A too short value ends the typing at once; the alert then needs two dismissals.
void refuseTypedValue() {
  // The pending code is cleared as well, so no further typing step runs on the abandoned entry.
  abandonTextEntry();
  AlertKind = AlertKindTypedTooShort;
  V.PendingAction = ActionNone;
}

// Step 2 of a finished entry: Return or Tab moves on from the name to the password and from there to "Go".
void moveOnFromEntry() {
  const int32_t entry = TextEntry.entryNumber;
  // Refusals come before any move. An empty name, or a non-empty password shorter than
  // ShortestAdminPassword, never passes focus on.
  if (entry == AdminNameEntry && isEmptyText(AdminName)) {
    refuseTypedValue();
    return;
  }
  const size_t passwordLength = textOf(AdminPassword).size();
  if (entry == AdminPasswordEntry && passwordLength > 0 && passwordLength < ShortestAdminPassword) {
    refuseTypedValue();
    return;
  }
  // A name ended by Tab or Return opens the password field straight away. Any other ending key
  // falls through to endTypingAction.
  if (entry == AdminNameEntry && endedByTabOrReturn()) {
    openPasswordField("Type a password and press <Return> or hit <Escape>");
    return;
  }
  // The entry is abandoned but marked finished, and ActionTyping stays pending. typeIntoField
  // therefore runs again next frame, with Go holding focus.
  if (entry == AdminPasswordEntry && endedByTabOrReturn()) {
    clearFocus();
    abandonTextEntry();
    TextEntry.finished = 1;
    moveFocusTo(W.go);
    setShortText(PromptLine, "Click Go to Finish or hit <Return>");
    V.PendingAction = ActionTyping;
    return;
  }
  endTypingAction(V);
}

// While keepTyping returns true the entry goes on. Once it returns false, the value is taken first
// and only then is the next step chosen.
void typeIntoField() {
  if (keepTyping(V)) return;
  takeTypedValue();
  moveOnFromEntry();
}

// Codes 3 and 4: the edited field is finished as if the key 0 had ended it.
void leaveField() {
  clearFocus();
  // With no field being edited, leaving only closes the choice list and clears the code.
  if (!TextEntry.editing) {
    ChoiceList.open = 0;
    V.PendingAction = ActionNone;
    return;
  }
  // The entry number is kept before leaveFieldOrList runs, so the field that was left can still be
  // checked afterwards.
  const int32_t entry = TextEntry.entryNumber;
  leaveFieldOrList(V);
  // An entry that Escape ended in this frame has nothing more to type; the next frame ends it.
  if (entry == 0) return;
  if (entry != AdminNameEntry && entry != AdminPasswordEntry) haltWithStop(entry, StopFirstTimeUseEntry);
  // The left field's caption takes the text that typeIntoTextEntry returns for KeyNone.
  setShortText(editedField().caption, typeIntoTextEntry(KeyNone));
}
}  // namespace

void runFirstTimeUseAction() {
  takeDeferredAction(currentSet());
  switch (V.PendingAction) {
    case FirstTimeGoCode:
      // The first Go code only sets Go's value to 1. finishInstallation runs only for a code that
      // arrives once the value is already 1.
      if (W.go.value == 0) {
        W.go.value = 1;
        break;
      }
      finishInstallation();
      break;
    case FirstTimeExitCode:
      exitWithoutChanges();
      break;
    case OpenAdminNameCode:
      openNameField();
      break;
    case OpenAdminPasswordCode:
      openPasswordField("Type a Password and press <Return> or hit <Escape>");
      break;
    case ActionTyping:
      typeIntoField();
      break;
    case ActionLeaveList:
    case ActionLeaveField:
      leaveField();
      break;
    case ActionCloseList:
      clearFocus();
      closeChoiceListAction(V);
      break;
    default:
      break;  // 1, the import codes and unknown codes do nothing
  }
}

// --- display routine ------------------------------------------------------------------------------
// Damaged user files kept aside at start are named before anything new is written.
void enterFirstTimeUse() {
  // Entering opens the name field empty with its prompt, so typing can start without a click.
  openEmptyField(W.nameField, "Please type your Name and press <Return>", V);
  setShortText(HoverHint, "");
  clearAlertLines();
  // The kept-files alert appears only when KeptFilesFolder names a folder, and it replaces the
  // alert lines cleared just above.
  if (!KeptFilesFolder.empty()) {
    setAlert("Damaged user files were found; nothing of them was deleted.", "They were kept in " + KeptFilesFolder,
             "\"Go\" creates new user files; the damaged ones stay there.");
  }
  restartFrameSchedule(ScheduleStart::Now);
  AlertKind = 0;
  // The working phase is set here, so the entry frame is drawn once. Later frames run actions and
  // draw the working frame.
  V.ScreenPhase = FirstTimeUseWorkingPhase;
}

namespace {
// For example, "Admin Password " gives that text followed by the quoted default password and the
// Return hint.
std::string defaultPasswordLabel(std::string_view before) {
  return std::string(before) + "(the default Password is \"" + settings::DefaultAdminPassword +
         "\" - hit Return to keep it)";
}

// The entry frame has no text cursor, uses EntryHeadline, and is drawn only on the EntryPhase
// frame.
void drawEntryFrame() {
  beginScreenFrame();
  drawFigureOf(V);
  drawTextIn(TextBlack, V.ScreenFont, "Admin User: ", LabelX, NameLabelY);
  drawTextIn(TextBlack, V.ScreenFont, defaultPasswordLabel("Admin Password "), LabelX, PasswordLabelY);
  drawTextIn(TextBlack, V.ScreenFont, "Finish Initialisation", LabelX, GoLabelY);
  drawTextIn(TextBlack, V.ScreenFont, "Quit Program", LabelX, ExitLabelY);
  drawFirstTimeUseButtons();
  drawChoiceList();
  drawAlertBox(FirstTimeUsePicture, EntryHeadline);
  endScreenFrame();
}

void drawWorkingFrame() {
  beginScreenFrame();
  drawFigureOf(V);
  drawTextIn(TextBlack, V.ScreenFont, "New User: ", LabelX, NameLabelY);
  drawTextIn(TextBlack, V.ScreenFont, defaultPasswordLabel("Set Teacher Admin Password "), LabelX, PasswordLabelY);
  drawTextIn(TextBlack, V.ScreenFont, "Finish Initialisation", LabelX, GoLabelY);
  drawTextIn(TextBlack, V.ScreenFont, "quit Programm", LabelX, ExitLabelY);
  drawFirstTimeUseButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(FirstTimeUsePicture, Headline);
  endScreenFrame();
}

void drawImportFrame() {
  beginScreenFrame();
  drawFigureOf(V);
  drawTextIn(TextBlack, V.ScreenFont, "Import TimeLine statistics ", LabelX, ImportLine1Y);
  drawTextIn(TextBlack, V.ScreenFont, "If this is your first installation of this program, click Cancel to continue ",
             LabelX, ImportLine2Y);
  drawTextIn(TextBlack, V.ScreenFont,
             "otherwise if you want to continue to track your listening progress from where you left", LabelX,
             ImportLine3Y);
  drawTextIn(TextBlack, V.ScreenFont, "please import your old file", LabelX, ImportLine4Y);
  drawTextIn(TextBlack, V.ScreenFont, "Note: You cannot import this file at a later time.", LabelX, ImportLine5Y);
  drawFirstTimeUseImportButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(FirstTimeUsePicture, ImportHeadline);
  endScreenFrame();
}
}  // namespace

void displayFirstTimeUse() {
  switch (V.ScreenPhase) {
    case EntryPhase:
      enterFirstTimeUse();
      drawEntryFrame();
      return;
    case FirstTimeUseWorkingPhase:
    case FirstTimeUseImportPhase:
      break;
    default:
      return;  // other phases do nothing
  }
  // Actions run before drawing and may change ScreenPhase, so the frame chosen below follows the
  // phase left after them.
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) runFirstTimeUseAction();
  if (V.ScreenPhase == FirstTimeUseImportPhase) {
    drawImportFrame();
  } else {
    drawWorkingFrame();
  }
  // The counter advances only on working or import frames. The entry frame returns before reaching
  // here.
  V.ScreenFrameCounter = nextFrameCounter(V.ScreenFrameCounter);
}

// The screen's display and handlers, which the screen table binds to its number.
const ScreenRoutines FirstTimeUseRoutines = {.display = displayFirstTimeUse, .key = handleFirstTimeUseKey,
                                             .mouse = handleFirstTimeUseMouse, .widgetSetFor = setFor};
