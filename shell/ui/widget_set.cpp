// The shared input handlers of a screen's widget set.
#include "shell/ui/widget_set.h"

#include "shell/halt.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widgets.h"

namespace {
// Routes a screen's key, mouse and motion events to its bound widgets, and posts action codes
// through the set's pendingAction and deferredAction pointers. Each public handler first stops the
// program on a malformed set. It then tries, in order: the alert, the open choice list, the edited
// field, and the widgets in binding order, ending at the first that takes the event. The state
// they share (ChoiceList, TextEntry, FocusedWidget, the alert and hint lines) is global, so each
// event sees what the last one left. clickWidget puts a left release's code into deferredAction,
// and takeDeferredAction later moves it to pendingAction.
void checkSet(const ScreenWidgetSet& set) {
  if (set.count < 0 || (set.count > 0 && set.widgets == nullptr)) haltWithStop(set.count, StopWidgetSet);
  if (set.screenPhase == nullptr || set.inWorkingPhase == nullptr || set.pendingAction == nullptr ||
      set.deferredAction == nullptr) {
    haltWithStop(set.count, StopWidgetSet);
  }
  if (set.defaultWidget != NoDefaultWidget && (set.defaultWidget < 0 || set.defaultWidget >= set.count)) {
    haltWithStop(set.defaultWidget, StopWidgetSet);
  }
}

// Whether the screen is in a working phase is decided by the screen's own callback, applied to its
// current phase.
bool working(const ScreenWidgetSet& set) { return set.inWorkingPhase(*set.screenPhase); }

void clearFocus() {
  // The old widget's flag is cleared before the pointer is dropped, so no widget stays marked as
  // focused.
  if (FocusedWidget != nullptr) FocusedWidget->focus = 0;
  FocusedWidget = nullptr;
}

void clearAlert() { setAlert("", "", ""); }

// A release while an alert shows only dismisses it, and posts the code the screen gives its kind.
void dismissAlert(const ScreenWidgetSet& set) {
  TextEntry.editing = 0;
  setShortText(PromptLine, "");
  clearAlert();
  setShortText(HoverHint, "");
  clearFocus();
  *set.pendingAction = set.alertDismissCode != nullptr ? set.alertDismissCode(AlertKind) : ActionNone;
}

// The pointer over no widget: the prompt goes, except while a field is edited, which keeps typing.
void overNoWidget(const ScreenWidgetSet& set) {
  if (TextEntry.editing) {
    // The edited field keeps its edited look, and ActionTyping keeps keys flowing into it.
    editedField().state = StateBeingEdited;
    *set.pendingAction = ActionTyping;
  } else {
    setShortText(PromptLine, "");
  }
}

void clickChoiceList(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y) {
  // The selection is reset on every event. The loop does not stop at a hit, so if rows overlap,
  // the last row hit wins.
  ChoiceList.selected = NoChoice;
  const int32_t count = choiceRowCount();
  for (int32_t i = 0; i < count; ++i) {
    Widget& row = ChoiceList.rows[i];
    // Rows post ActionChooseItem only on a left release; that code also goes to deferredAction
    // through clickWidget's out parameter.
    if (clickWidget(button, buttonState, x, y, row, ActionNone, ActionNone, ActionChooseItem, ActionNone, *set.deferredAction)) {
      *set.pendingAction = row.actionCode;
      ChoiceList.selected = i;
    }
  }
  // The header is tested after the rows, so a hit on it overrides any row's pending code. A click
  // on neither puts ActionLeaveList into both pending and deferred.
  if (clickWidget(button, buttonState, x, y, ChoiceList.header, ActionCloseList, ActionNone, ActionNone, ActionNone,
                  *set.deferredAction)) {
    *set.pendingAction = ChoiceList.header.actionCode;
  } else if (ChoiceList.selected == NoChoice) {
    *set.pendingAction = ActionLeaveList;
    *set.deferredAction = ActionLeaveList;
  }
}

void clickEditedField(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y) {
  Widget& field = editedField();
  // Any click outside the field ends editing, both now and when the deferred action is taken.
  if (!clickWidget(button, buttonState, x, y, field, ActionPressField, ActionNone, ActionNone, ActionNone,
                   *set.deferredAction)) {
    setShortText(PromptLine, "");
    *set.pendingAction = ActionLeaveField;
    *set.deferredAction = ActionLeaveField;
    return;
  }
  field.state = StateBeingEdited;
  // The cursor is recomputed from the field as clickWidget has just updated it.
  TextEntry.cursor = textCursorInEditedField(field);
  *set.pendingAction = ActionTyping;
}

// Motion over the open list, with a button held (drag) or without (hover).
void moveOverChoiceList(const ScreenWidgetSet& set, int32_t x, int32_t y, bool held) {
  ChoiceList.selected = NoChoice;
  const int32_t count = choiceRowCount();
  for (int32_t i = 0; i < count; ++i) {
    Widget& row = ChoiceList.rows[i];
    // With a button held, a row takes the pressed look; without one, it takes the hover look.
    const bool hit = held ? dragWidget(x, y, row, ActionNone, ActionNone) : hoverWidget(x, y, row, ActionNone);
    if (hit) {
      *set.pendingAction = row.actionCode;
      ChoiceList.selected = i;
    }
  }
  Widget& header = ChoiceList.header;
  const bool onHeader = held ? dragWidget(x, y, header, ActionNone, ActionNone) : hoverWidget(x, y, header, ActionNone);
  if (onHeader) {
    *set.pendingAction = header.actionCode;
  } else if (ChoiceList.selected == NoChoice) {
    *set.pendingAction = ActionNone;
  }
}
}  // namespace

int32_t releaseWidgetSetButton(const ScreenWidgetSet& set, Widget& widget) {
  checkSet(set);
  const int32_t state = widget.state;
  const int32_t code = widget.actionCode;
  // Every widget in the set is reset, then the hit widget gets back the state saved above, so only
  // it keeps its look.
  for (int32_t i = 0; i < set.count; ++i) set.widgets[i].widget->state = StateNormal;
  int32_t result = code;
  if (TextEntry.editing) {
    clearFocus();
    Widget& field = editedField();
    FocusedWidget = &field;
    field.focus = 1;
    field.state = StateBeingEdited;
    // Example: while editing, a widget whose code is 0 makes this return ActionTyping (6).
    if (code == ActionNone) result = ActionTyping;
  } else {
    setShortText(PromptLine, "");
  }
  widget.state = state;
  return result;
}

void handleWidgetSetKey(const ScreenWidgetSet& set, uint8_t key, int32_t x, int32_t y) {
  checkSet(set);
  (void)x;
  (void)y;
  if (alertShowing()) {
    // The key is passed on as a left release at (0, 0). The mouse handler checks the working phase
    // first, so the alert is dismissed only in a working phase.
    if (key == KeyReturn || key == KeyEscape) handleWidgetSetMouse(set, LeftButton, ButtonUp, 0, 0);
    return;
  }
  clearAlert();
  if (!working(set)) return;
  // An entry number of 0 means no field takes typing. Return posts the default widget's release
  // code only while that widget has the focus.
  if (TextEntry.entryNumber == 0) {
    if (key == KeyReturn && set.defaultWidget != NoDefaultWidget && set.widgets[set.defaultWidget].widget->focus) {
      *set.pendingAction = set.widgets[set.defaultWidget].releaseCode;
    } else if (set.otherKey != nullptr) {
      set.otherKey(key);
    }
    return;
  }
  // A key the filter rejects is dropped without changing the field.
  if (set.keyPasses != nullptr && !set.keyPasses(TextEntry.entryNumber, key)) return;
  // Typing goes to the edited field, whose caption shows the result.
  const std::string shown = typeIntoTextEntry(key);
  setShortText(editedField().caption, shown);
}

void handleWidgetSetSpecialKey(const ScreenWidgetSet& set, int32_t key, int32_t x, int32_t y) {
  checkSet(set);
  (void)x;
  (void)y;
  if (alertShowing()) return;
  if (!set.specialKeysKeepAlert) clearAlert();
  if (!working(set) || TextEntry.entryNumber == 0) return;
  // Only the left and right cursor keys move within the field.
  if (key != SpecialKeyLeft && key != SpecialKeyRight) return;
  const std::string shown = moveTextEntryCursor(key);
  setShortText(editedField().caption, shown);
}

void handleWidgetSetMouse(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y) {
  checkSet(set);
  if (!working(set)) return;
  if (alertShowing()) {
    // A press over an alert is ignored; only the release dismisses it.
    if (buttonState == ButtonUp) dismissAlert(set);
    return;
  }
  if (ChoiceList.open) {
    clickChoiceList(set, button, buttonState, x, y);
    return;
  }
  if (TextEntry.editing) {
    clickEditedField(set, button, buttonState, x, y);
    return;
  }
  for (int32_t i = 0; i < set.count; ++i) {
    const WidgetBinding& binding = set.widgets[i];
    if (clickWidget(button, buttonState, x, y, *binding.widget, ActionNone, ActionNone, binding.releaseCode, ActionNone,
                    *set.deferredAction)) {
      *set.pendingAction = releaseWidgetSetButton(set, *binding.widget);
      setShortText(HoverHint, "");
      return;
    }
  }
  overNoWidget(set);
  clearAlert();
  setShortText(HoverHint, "");
}

void handleWidgetSetMotion(const ScreenWidgetSet& set, int32_t x, int32_t y) {
  checkSet(set);
  if (!working(set)) return;
  if (ChoiceList.open) {
    moveOverChoiceList(set, x, y, true);
    return;
  }
  if (TextEntry.editing) {
    Widget& field = editedField();
    // Dragging off the field posts ActionLeaveField as pending only, not deferred as a click
    // would.
    if (dragWidget(x, y, field, ActionNone, ActionNone)) {
      TextEntry.cursor = textCursorInEditedField(field);
    } else {
      *set.pendingAction = ActionLeaveField;
    }
    return;
  }
  for (int32_t i = 0; i < set.count; ++i) {
    const WidgetBinding& binding = set.widgets[i];
    if (dragWidget(x, y, *binding.widget, ActionNone, ActionNone)) {
      *set.pendingAction = releaseWidgetSetButton(set, *binding.widget);
      setShortText(HoverHint, binding.heldHint != nullptr ? binding.heldHint : "");
      return;
    }
  }
  overNoWidget(set);
  setShortText(HoverHint, "");
}

void handleWidgetSetPassiveMotion(const ScreenWidgetSet& set, int32_t x, int32_t y) {
  checkSet(set);
  if (!working(set)) return;
  // Hover is ignored while a release's code waits, so it cannot change states or pendingAction
  // before takeDeferredAction runs.
  if (set.passiveWaitsForDeferred && *set.deferredAction != ActionNone) return;
  if (ChoiceList.open) {
    moveOverChoiceList(set, x, y, false);
    return;
  }
  if (TextEntry.editing) return;
  for (int32_t i = 0; i < set.count; ++i) {
    const WidgetBinding& binding = set.widgets[i];
    if (hoverWidget(x, y, *binding.widget, ActionNone)) {
      *set.pendingAction = releaseWidgetSetButton(set, *binding.widget);
      setShortText(HoverHint, binding.hoverHint != nullptr ? binding.hoverHint : "");
      return;
    }
  }
  setShortText(PromptLine, "");
  setShortText(HoverHint, "");
}

void takeDeferredAction(const ScreenWidgetSet& set) {
  checkSet(set);
  if (*set.deferredAction == ActionNone) return;
  *set.pendingAction = *set.deferredAction;
  *set.deferredAction = ActionNone;
}

void drawWidgetSet(const ScreenWidgetSet& set) {
  checkSet(set);
  // The binding order is also the drawing order, so later widgets are drawn over earlier ones.
  for (int32_t i = 0; i < set.count; ++i) drawWidget(*set.widgets[i].widget);
}
