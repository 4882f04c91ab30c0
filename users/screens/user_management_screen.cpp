// The user management screen: the user rows with their tessitura menus and "Del" buttons, the new-user
// name, menu and "Add", the admin password with "Authorize", "About" and "Exit".
#include "users/screens/user_management_screen.h"

#include <sodium.h>

#include <iterator>
#include <string>

#include "shell/frame_timer.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widgets.h"
#include "users/screens/lesson_choice_screen.h"
#include "users/screens/lesson_choice_state.h"
#include "users/screens/user_fields.h"
#include "users/store/user_changes.h"
#include "users/store/user_data.h"
#include "users/store/users_file.h"

// --- constants ------------------------------------------------------------------------------------
namespace {
constexpr int32_t AboutX0 = 620, AboutX1 = 683, AboutY0 = 680, AboutY1 = 698;
constexpr int32_t NameX0 = 130, NameX1 = 390;
constexpr int32_t MenuX0 = 500, MenuX1 = 572;
constexpr int32_t SideButtonX0 = 620, SideButtonX1 = 657;  // "Del" and "Add"
constexpr int32_t FirstRowY0 = 568, RowStep = 22, RowHeight = 18;
constexpr int32_t NewUserY0 = 388, NewUserY1 = 406;
constexpr int32_t PasswordX0 = 130, PasswordX1 = 470, PasswordY0 = 344, PasswordY1 = 362;
constexpr int32_t AuthorizeX0 = 500, AuthorizeX1 = 609;
constexpr int32_t ExitX0 = 620, ExitX1 = 669, ExitY0 = 158, ExitY1 = 176;
constexpr int32_t TessituraItemCount = 3;  // "high", "medium", "low": item i stands for tessitura 3 - i

constexpr char Headline[] = "Make your Choice: Select a User or Add a new User";

struct PageText {
  const char* text;
  Colour colour;
  int32_t x, y;
};
constexpr PageText PageTexts[] = {
    {"Pelmora Test ....................... ", TextBlack, 130, 680},
    {"User Management: Click your Name from the list or add a new user", ControlGreen, 30, 617},
    {"User Name: ", TextBlack, 130, 590},
    {"Tessitura: ", TextBlack, 500, 590},
    {"Delete: ", TextBlack, 620, 590},
    {"New User: ", TextBlack, 130, 410},
    {"Tessitura: ", TextBlack, 500, 410},
    {"Add User: ", TextBlack, 620, 410},
    {"Admin Password ", TextBlack, 130, 370},
    {"Activate (needed for delete Users)", TextBlack, 500, 370},
    {"Control:", ControlGreen, 350, 185},
    {"Quit Program .............", TextBlack, 350, 158},
};
constexpr int32_t PageTextCount = 12;
static_assert(std::size(PageTexts) == PageTextCount);
}  // namespace

// --- state ----------------------------------------------------------------------------------------
ScreenVariables UserManagementVariables = {};
UserManagementWidgetRecords UserManagementWidgets = {};
int32_t NewUserTessitura = HighTessitura;
uint8_t UserDeletionAllowed = 0;
ShortText TypedAdminPassword = {};

namespace {
ScreenVariables& V = UserManagementVariables;
UserManagementWidgetRecords& W = UserManagementWidgets;

constexpr char RowNameHeld[] = "Release Button to start lesson with this user";
constexpr char RowMenuHeld[] = "Release Button to set Tessitura for this user";
constexpr char RowMenuHover[] = "Click to set the Tessitura for this User";
constexpr char RowDeleteHeld[] = "Release Button to delete this user";
constexpr char RowDeleteHover[] = "Click to delete this User";
constexpr char OtherRowNameHover[] = "Click to start the lessons with this User";

// Tried in this order by the pointer handlers. Menus post their code on the press and on the release.
const WidgetBinding Buttons[] = {
    {&W.about, AboutCode, "Release Button to display About-Info", "Click to display About Info"},
    {&W.rows[0].name, RowNameCodeBase + 1, RowNameHeld, "Click to start the lessons with this user"},
    {&W.rows[0].menu, RowMenuCodeBase + 1, RowMenuHeld, RowMenuHover},
    {&W.rows[0].remove, RowDeleteCodeBase + 1, RowDeleteHeld, RowDeleteHover},
    {&W.rows[1].name, RowNameCodeBase + 2, RowNameHeld, OtherRowNameHover},
    {&W.rows[1].menu, RowMenuCodeBase + 2, RowMenuHeld, RowMenuHover},
    {&W.rows[1].remove, RowDeleteCodeBase + 2, RowDeleteHeld, RowDeleteHover},
    {&W.rows[2].name, RowNameCodeBase + 3, RowNameHeld, OtherRowNameHover},
    {&W.rows[2].menu, RowMenuCodeBase + 3, RowMenuHeld, RowMenuHover},
    {&W.rows[2].remove, RowDeleteCodeBase + 3, RowDeleteHeld, RowDeleteHover},
    {&W.rows[3].name, RowNameCodeBase + 4, RowNameHeld, OtherRowNameHover},
    {&W.rows[3].menu, RowMenuCodeBase + 4, RowMenuHeld, RowMenuHover},
    {&W.rows[3].remove, RowDeleteCodeBase + 4, RowDeleteHeld, RowDeleteHover},
    {&W.rows[4].name, RowNameCodeBase + 5, RowNameHeld, OtherRowNameHover},
    {&W.rows[4].menu, RowMenuCodeBase + 5, RowMenuHeld, RowMenuHover},
    {&W.rows[4].remove, RowDeleteCodeBase + 5, RowDeleteHeld, RowDeleteHover},
    {&W.rows[5].name, RowNameCodeBase + 6, RowNameHeld, OtherRowNameHover},
    {&W.rows[5].menu, RowMenuCodeBase + 6, RowMenuHeld, RowMenuHover},
    {&W.rows[5].remove, RowDeleteCodeBase + 6, RowDeleteHeld, RowDeleteHover},
    {&W.nameField, OpenNewUserNameCode, "Release Button to clear the field and enter a new user name",
     "Click to enter a new user name"},
    {&W.newUserMenu, NewUserMenuCode, "Release Button to set Tessitura for the new user",
     "Click to set the Tessitura for the new User"},
    {&W.add, AddUserCode, "Release Button to add the new user to the selection list",
     "Click to add the new user to the selection list"},
    {&W.passwordField, OpenAdminPasswordFieldCode, "Release Button to enter the password for user deletions",
     "Click to clear and set the user deletion password"},
    {&W.authorize, AuthorizeCode, "Release Button to authorize/deauthorize user deletion",
     "Click to activate/deactivate the authorization for user deletion"},
    {&W.exit, UserManagementExitCode, "Release Button to exit the program", "Click to exit the program"},
};
constexpr int32_t ButtonCount = 25;
static_assert(std::size(Buttons) == ButtonCount);

// The drawing order: row 6 is drawn "Del" first.
Widget* const DrawOrder[] = {
    &W.about,
    &W.rows[0].name, &W.rows[0].menu, &W.rows[0].remove,
    &W.rows[1].name, &W.rows[1].menu, &W.rows[1].remove,
    &W.rows[2].name, &W.rows[2].menu, &W.rows[2].remove,
    &W.rows[3].name, &W.rows[3].menu, &W.rows[3].remove,
    &W.rows[4].name, &W.rows[4].menu, &W.rows[4].remove,
    &W.rows[5].remove, &W.rows[5].menu, &W.rows[5].name,
    &W.nameField, &W.newUserMenu, &W.add, &W.passwordField, &W.authorize, &W.exit,
};
static_assert(std::size(DrawOrder) == ButtonCount);

bool inWorkingPhase(int32_t phase) { return phase == UserManagementWorkingPhase; }

int32_t dismissCode(int32_t alertKind) {
  if (alertKind == AlertKindNeedsName) return OpenNewUserNameCode;
  if (alertKind == AlertKindNeedsPassword) return OpenAdminPasswordFieldCode;
  return ActionNone;
}

bool keyPasses(int32_t entryNumber, uint8_t key) {
  if (entryNumber == NewUserNameEntry) return nameFieldKeyPasses(key, TextEntry.length);
  if (entryNumber == AdminPasswordFieldEntry) return passwordFieldKeyPasses(key);
  return false;
}

// Return acts on the focused row name, "Add" or "Authorize"; any other key only explains.
void handleOtherKey(uint8_t key) {
  if (key == KeyReturn) {
    for (int32_t r = 1; r <= UserRowCount; ++r) {
      if (FocusedWidget == &W.rows[r - 1].name) {
        V.PendingAction = RowNameCodeBase + r;
        return;
      }
    }
    if (FocusedWidget == &W.add) {
      V.PendingAction = AddUserCode;
      return;
    }
    if (FocusedWidget == &W.authorize) {
      V.PendingAction = AuthorizeCode;
      return;
    }
    setAlert("Click a name to start,", "or click in the field NewUser", "or \"Exit\" to quit the program");
  } else {
    setAlert("Click a name or hit <Return> to start,", "or click in the field NewUser",
             "or \"Exit\" to quit the program");
  }
  AlertKind = 0;
}

const ScreenWidgetSet Screen = {
    Buttons, ButtonCount, &V.ScreenPhase, inWorkingPhase, &V.PendingAction, &V.DeferredAction, NoDefaultWidget,
    dismissCode, keyPasses, handleOtherKey, 0, 0};

const char* tessituraCaption(int32_t tessitura) {
  if (tessitura < 0 || tessitura >= TessituraCount) haltWithStop(tessitura, StopUserManagementRow);
  return TessituraNames[tessitura];
}

UserRowWidgets& row(int32_t r) {
  if (r < 1 || r > UserRowCount) haltWithStop(r, StopUserManagementRow);
  return W.rows[r - 1];
}

// The row number 1..6 of a focused row name, 0 for any other widget.
int32_t focusedRow() {
  for (int32_t r = 1; r <= UserRowCount; ++r) {
    if (FocusedWidget == &W.rows[r - 1].name) return r;
  }
  return 0;
}

// The typed password never stays in memory once it has been checked.
void wipeTypedAdminPassword() { sodium_memzero(&TypedAdminPassword, sizeof(TypedAdminPassword)); }
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------
// The Tab chain is the ring "About", rows 1..6 (name, menu, "Del"), name field, new-user menu, "Add",
// password field, "Authorize", "Exit".
void setupUserManagement() {
  createWidget(0, W.about, KindPushButton, AboutX0, AboutX1, AboutY0, AboutY1, StateNormal, 1, "About", &W.exit);
  setupUserRows();
  createWidget(NewUserNameEntry, W.nameField, KindTextField, NameX0, NameX1, NewUserY0, NewUserY1, StateNormal, 1, "",
               &W.rows[UserRowCount - 1].remove);
  createWidget(0, W.newUserMenu, KindMenuButton, MenuX0, MenuX1, NewUserY0, NewUserY1, StateNormal, 1, "high",
               &W.nameField);
  createWidget(0, W.add, KindPushButton, SideButtonX0, SideButtonX1, NewUserY0, NewUserY1, StateNormal, 1, "Add",
               &W.newUserMenu);
  createWidget(AdminPasswordFieldEntry, W.passwordField, KindPasswordField, PasswordX0, PasswordX1, PasswordY0,
               PasswordY1, StateNormal, 1, "", &W.add);
  createWidget(0, W.authorize, KindPushButton, AuthorizeX0, AuthorizeX1, PasswordY0, PasswordY1, StateNormal, 1,
               "Authorize", &W.passwordField);
  createWidget(0, W.exit, KindPushButton, ExitX0, ExitX1, ExitY0, ExitY1, StateNormal, 1, "Exit", &W.authorize);
  V.ScreenFont = CaptionFont;
  V.ScreenPhase = EntryPhase;
}

void setupUserRows() {
  Widget* previous = &W.about;
  for (int32_t r = 1; r <= UserRowCount; ++r) {
    const UserRecord& record = UserRecords[r - 1];
    UserRowWidgets& rowWidgets = W.rows[r - 1];
    const int32_t y0 = FirstRowY0 - RowStep * (r - 1);
    const int32_t y1 = y0 + RowHeight;
    createWidget(0, rowWidgets.name, KindPushButton, NameX0, NameX1, y0, y1, StateNormal, 1, userRecordName(record),
                 previous);
    rowWidgets.name.captionInside = 1;  // a long name stops before the tessitura column
    createWidget(0, rowWidgets.menu, KindMenuButton, MenuX0, MenuX1, y0, y1, StateNormal, 1,
                 tessituraCaption(record.tessitura), &rowWidgets.name);
    createWidget(0, rowWidgets.remove, KindPushButton, SideButtonX0, SideButtonX1, y0, y1, StateNormal, 1, "Del",
                 &rowWidgets.menu);
    previous = &rowWidgets.remove;
  }
}

// --- input handlers -------------------------------------------------------------------------------

namespace {
// Opens the name field on the text typed before; a cursor key puts the cursor at its end.
void openNameField(std::string_view prompt, bool byCursorKey) {
  startTextEntry(W.nameField);
  if (byCursorKey) TextEntry.cursor = TextEntry.length;
  setShortText(PromptLine, prompt);
  V.PendingAction = ActionTyping;
}

// Opens the password field empty: Escape then leaves it empty too.
void openPasswordField(std::string_view prompt) {
  openEmptyField(W.passwordField, prompt, V);
  setShortText(TextEntry.savedCaption, "");
}

// A cursor key ends the entry where it stands; nothing typed stays behind in the entry.
void endEntryByCursorKey() {
  Widget& field = editedField();
  field.state = StateNormal;
  abandonTextEntry();
  TextEntry.finished = 1;
  TextEntry.field = nullptr;
}

void moveFocusAmongRows(int32_t key) {
  const int32_t r = focusedRow();
  if (key == SpecialKeyUp) {
    moveFocusTo(row(r >= 2 ? r - 1 : 1).name);
  } else if (r == UserRowCount) {
    openNameField("Type a User Name", true);
    return;
  } else {
    moveFocusTo(row(r >= 1 ? r + 1 : 1).name);
  }
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

void leaveNameFieldByCursorKey(int32_t key) {
  endEntryByCursorKey();
  if (key == SpecialKeyUp) {
    moveFocusTo(row(UserRowCount).name);
    setShortText(PromptLine, "");
    V.PendingAction = ActionNone;
  } else {
    openPasswordField("Type the CorvellanAdmin Password");
  }
}

void leavePasswordFieldByCursorKey(int32_t key) {
  if (key == SpecialKeyUp) {
    endEntryByCursorKey();
    openNameField("Type a User Name", true);
    return;
  }
  // Down only finishes the entry; the field stays the edited one until it is left.
  TextEntry.buffer[TextEntry.length] = '\0';
  TextEntry.finished = 1;
  editedField().state = StateNormal;
  V.PendingAction = ActionNone;
}
}  // namespace

void handleUserManagementSpecialKey(int key, int x, int y) {
  if (alertShowing()) return;
  if (key != SpecialKeyUp && key != SpecialKeyDown) {
    handleWidgetSetSpecialKey(Screen, key, x, y);
    return;
  }
  clearAlertLines();
  if (!inWorkingPhase(V.ScreenPhase)) return;
  switch (TextEntry.entryNumber) {
    case 0:
      moveFocusAmongRows(key);
      break;
    case NewUserNameEntry:
      leaveNameFieldByCursorKey(key);
      break;
    case AdminPasswordFieldEntry:
      leavePasswordFieldByCursorKey(key);
      break;
    default:
      break;  // no other field on this screen
  }
}

void handleUserManagementMouse(int button, int state, int x, int y) {
  if (pressMenuWidget(Screen, button, state, x, y)) return;
  handleWidgetSetMouse(Screen, button, state, x, y);
}

// --- widget drawing -------------------------------------------------------------------------------
void drawUserManagementButtons() {
  for (Widget* widget : DrawOrder) drawWidget(*widget);
}

// --- action routine -------------------------------------------------------------------------------
namespace {
Widget& menuOfOwner(int32_t owner) {
  if (owner == NewUserMenuOwner) return W.newUserMenu;
  return row(owner).menu;
}

void openTessituraList(int32_t owner) {
  Widget& menu = menuOfOwner(owner);
  const int32_t state = menu.state;
  openChoiceList(owner, menu, TessituraItemCount);
  menu.value = 2;
  menu.state = owner == NewUserMenuOwner ? state : StateNormal;
  ChoiceList.header = menu;
  for (int32_t i = 0; i < TessituraItemCount; ++i) {
    setChoiceItem(i, KindPushButton, MenuX0, MenuX1, menu.y0, menu.y1, StateNormal, 1,
                  TessituraNames[HighTessitura - i]);
  }
  moveFocusTo(owner == NewUserMenuOwner ? W.add : row(owner).name);
  setShortText(PromptLine, "Choose your tesitura from the menu");
  V.PendingAction = ActionNone;
}

void markChosenItem(Widget& menu, int32_t chosen) {
  menu.value = 1;
  for (int32_t i = 0; i < choiceRowCount(); ++i) choiceRow(i).value = 1;
  choiceRow(chosen).value = 0;
}

// Code 1: a row's menu stores the tessitura of a listed user at once; the new-user menu keeps it for "Add".
void chooseTessitura() {
  const int32_t owner = ChoiceList.owner;
  if (owner < 1 || owner > NewUserMenuOwner) {
    setShortText(PromptLine, "");
    return;
  }
  const int32_t chosen = ChoiceList.selected;
  // The pointer may have left the list between the release on a row and this frame: nothing is chosen.
  if (chosen < 0 || chosen >= choiceRowCount()) {
    V.PendingAction = ActionNone;
    return;
  }
  Widget& menu = menuOfOwner(owner);
  markChosenItem(menu, chosen);
  const int32_t tessitura = HighTessitura - chosen;
  if (owner == NewUserMenuOwner) {
    menu.caption = choiceRow(chosen).caption;
    NewUserTessitura = tessitura;
  } else {
    const int32_t key = UserRecords[owner - 1].key;
    if (key != FreeSlotKey) {
      setUserTessitura(key, tessitura);
      menu.caption = choiceRow(chosen).caption;
    }
  }
  V.PendingAction = ActionNone;
  ChoiceList.owner = 0;
  ChoiceList.open = 0;
  setShortText(PromptLine, "");
}

void leaveFieldOrMenu() {
  clearFocus();
  if (TextEntry.editing) {
    const int32_t entry = TextEntry.entryNumber;
    leaveFieldOrList(V);
    // An entry that Escape ended in this frame has nothing more to type; the next frame ends it.
    if (entry == 0) return;
    if (entry != NewUserNameEntry && entry != AdminPasswordFieldEntry) haltWithStop(entry, StopUserManagementEntry);
    setShortText(editedField().caption, typeIntoTextEntry(KeyNone));
    return;
  }
  if (ChoiceList.open) {
    const int32_t owner = ChoiceList.owner;
    ChoiceList.open = 0;
    if (owner >= 1 && owner <= NewUserMenuOwner) {
      menuOfOwner(owner).state = StateNormal;
      menuOfOwner(owner).value = 1;
    }
    V.PendingAction = ActionNone;
  }
}

// The focus after Return or Tab in a field: Return leaves it on the button, so that a second Return
// acts; after Tab the button holds it without its flag, so that Tab goes on along the ring.
void focusAfterEntry(Widget& button) {
  if (TextEntry.lastKey == KeyReturn) {
    moveFocusTo(button);
  } else if (TextEntry.lastKey == KeyTab) {
    clearFocus();
    FocusedWidget = &button;
  }
}

void typeIntoField() {
  if (keepTyping(V)) return;
  switch (TextEntry.entryNumber) {
    case 0:
      setShortText(PromptLine, "");
      setAlert("", "Click a user from the list to start the lessons", "or click \"Exit\" to quit the program");
      break;
    case NewUserNameEntry:
      setShortText(W.nameField.caption, enteredText());
      focusAfterEntry(W.add);
      break;
    case AdminPasswordFieldEntry:
      setShortText(TypedAdminPassword, enteredText());
      focusAfterEntry(W.authorize);
      break;
    default:
      haltWithStop(TextEntry.entryNumber, StopUserManagementEntry);
  }
  endTypingAction(V);
  // Tab opens the password field as every other opening does: empty, never on its asterisks.
  if (TextEntry.editing && TextEntry.field == &W.passwordField) {
    abandonTextEntry();
    TextEntry.editing = 1;
    TextEntry.entryNumber = AdminPasswordFieldEntry;
    setShortText(TextEntry.savedCaption, "");
    setShortText(W.passwordField.caption, "");
  }
}

void chooseRow(int32_t r) {
  Widget& name = row(r).name;
  name.state = StateNormal;
  V.PendingAction = ActionNone;
  chooseUser(r - 1);
  if (CurrentUser >= FirstUserKey && CurrentUser <= UserSlotCount) {
    clearFocus();
    setShortText(PromptLine, "");
    enterLessonChoice();
    V.ScreenPhase = EntryPhase;
    ScreenNumber = LessonChoiceScreen;
  } else {
    setAlert("Please add a user first.", "", "");
    AlertKind = AlertKindNeedsName;
  }
}

void deleteRow(int32_t r) {
  if (UserDeletionAllowed) {
    if (deleteUser(UserRecords[r - 1].key)) setupUserRows();
  } else {
    setAlert("Please set AdminPassword to Activate User Deletion", "", "");
    AlertKind = AlertKindNeedsPassword;
  }
  moveFocusTo(row(1).name);
  row(r).remove.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
}

// "Add": the new user takes the first free row with the tessitura of the new-user menu. The users file
// keeps 40 characters of a name; the row shows what is kept.
void addNewUser() {
  W.add.state = StateNormal;
  setShortText(PromptLine, "");
  V.PendingAction = ActionNone;
  if (isEmptyText(W.nameField.caption)) {
    setAlert("UserName must have at least one Character", "", "");
    AlertKind = AlertKindNeedsName;
    return;
  }
  const std::string_view name = textOf(W.nameField.caption).substr(0, UserNameCapacity);
  CurrentUser = addUser(name, NewUserTessitura);
  if (CurrentUser == 0) {
    setAlert("No more Users possible", "", "");
    AlertKind = 0;
    return;
  }
  const int32_t index = userIndexOf(CurrentUser);
  if (index < 0 || index >= UserRowCount) return;
  UserRowWidgets& added = W.rows[index];
  setShortText(added.name.caption, name);
  added.menu.caption = W.newUserMenu.caption;
  moveFocusTo(added.name);
}

// "Authorize" checks the typed password against the stored one and wipes it; pressed again it revokes.
void authorizeDeletion() {
  setShortText(PromptLine, "");
  if (W.authorize.value == 0) {
    setShortText(W.authorize.caption, "Authorize");
    W.authorize.value = 1;
    UserDeletionAllowed = 0;
    wipeTypedAdminPassword();
    setAlert("User deletion prohibited", "", "");
    AlertKind = 0;
  } else {
    const bool accepted = verifyAdminPassword(textOf(TypedAdminPassword));
    wipeTypedAdminPassword();
    if (accepted) {
      setShortText(W.authorize.caption, "Authorized");
      setShortText(W.passwordField.caption, "");
      W.authorize.value = 0;
      UserDeletionAllowed = 1;
      setAlert("User deletion allowed", "", "");
      AlertKind = 0;
    } else {
      setAlert("wrong PassWord", "", "");
      AlertKind = AlertKindWrongPassword;
    }
  }
  moveFocusTo(row(1).name);
  W.authorize.state = StateNormal;
  V.PendingAction = ActionNone;
}

// "Exit" and "About" leave the screen; the next visit starts with the entry step.
void leaveScreen(Widget& button, int32_t nextScreen) {
  setShortText(PromptLine, "");
  toggleValue(button);
  clearFocus();
  V.ScreenPhase = EntryPhase;
  ScreenNumber = nextScreen;
  button.state = StateNormal;
  V.PendingAction = ActionNone;
}
}  // namespace

void runUserManagementAction() {
  takeDeferredAction(Screen);
  const int32_t code = V.PendingAction;
  if (code > RowMenuCodeBase && code <= RowMenuCodeBase + UserRowCount) {
    openTessituraList(code - RowMenuCodeBase);
  } else if (code > RowNameCodeBase && code <= RowNameCodeBase + UserRowCount) {
    chooseRow(code - RowNameCodeBase);
  } else if (code > RowDeleteCodeBase && code <= RowDeleteCodeBase + UserRowCount) {
    deleteRow(code - RowDeleteCodeBase);
  } else {
    switch (code) {
      case ActionChooseItem:
        chooseTessitura();
        break;
      case ActionCloseList:
        closeChoiceListAction(V);
        break;
      case ActionLeaveList:
      case ActionLeaveField:
        leaveFieldOrMenu();
        break;
      case ActionTyping:
        typeIntoField();
        break;
      case NewUserMenuCode:
        openTessituraList(NewUserMenuOwner);
        break;
      case AddUserCode:
        addNewUser();
        break;
      case AuthorizeCode:
        authorizeDeletion();
        break;
      case UserManagementExitCode:
        leaveScreen(W.exit, ExitRequest);
        break;
      case AboutCode:
        leaveScreen(W.about, AboutScreen);
        break;
      case OpenNewUserNameCode:
        openNameField("Type a new Username and press <Return> or hit <Escape>", false);
        break;
      case OpenAdminPasswordFieldCode:
        openPasswordField("Type a password and press <Return> or hit <Escape>");
        break;
      default:
        break;  // codes this screen does not know stay pending
    }
  }
}

// --- display routine ------------------------------------------------------------------------------
namespace {
ShapeList userManagementPageShapes() {
  ShapeList list = {};
  addShape(list, ShapeLines, RuleOlive, DepthWidgetQuads, {{25, 675}, {985, 675}});
  addShape(list, ShapeLineStrip, ControlGreen, DepthWidgetQuads, {{25, 610}, {983, 610}, {983, 338}, {25, 338}, {25, 610}});
  addShape(list, ShapeLineStrip, ControlGreen, DepthWidgetQuads,
           {{345, 178}, {983, 178}, {983, 130}, {345, 130}, {345, 178}});
  return list;
}

// The first frame after the entry ends the hand-over from the initialisation: it takes no picture.
bool FirstWorkingFrame = true;

void enterUserManagement() {
  restartFrameSchedule(ScheduleStart::Now);
  // The lesson choice's pictures are made ready while a user is chosen.
  prepareLessonChoicePictures();
  FirstWorkingFrame = true;
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  moveFocusTo(row(1).name);
  setAlert("", "Select a user by clicking on its name", "or click in the New User Field to add a new User");
  AlertKind = 0;
  V.ScreenPhase = UserManagementWorkingPhase;
}

void drawPage() {
  for (const PageText& text : PageTexts) drawTextIn(text.colour, V.ScreenFont, text.text, text.x, text.y);
  renderShapes(userManagementPageShapes());
}
}  // namespace

void displayUserManagement() {
  if (V.ScreenPhase == EntryPhase) {
    enterUserManagement();
    return;
  }
  if (V.ScreenPhase != UserManagementWorkingPhase) return;
  if (V.PendingAction != ActionNone || V.DeferredAction != ActionNone) {
    runUserManagementAction();
  } else if (!FirstWorkingFrame) {
    handOverReadyLessonChoicePicture();
  }
  FirstWorkingFrame = false;
  beginScreenFrame();
  drawFigureOf(V);
  drawPage();
  drawUserManagementButtons();
  drawChoiceList();
  drawTextCursor();
  drawAlertBox(UserChoicePicture, Headline);
  endScreenFrame();
  V.ScreenFrameCounter = nextFrameCounter(V.ScreenFrameCounter);
}

// The screen's display, its own handlers and its widget set, which takes the other input events; the screen
// table binds them to its number.
const ScreenRoutines UserManagementRoutines = {
    .display = displayUserManagement, .specialKey = handleUserManagementSpecialKey, .mouse = handleUserManagementMouse,
    .widgetSet = &Screen};
