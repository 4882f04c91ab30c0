// A screen's widget set: the five input handlers that every screen shares, bound to the screen's widgets, codes and hints.
#pragma once

#include <cstdint>

#include "shell/ui/toolkit_state.h"

// Action codes that the toolkit's handlers post for every screen.
inline constexpr int32_t ActionNone = 0;
inline constexpr int32_t ActionChooseItem = 1;  // a row of the list was released on
inline constexpr int32_t ActionCloseList = 2;   // the list's header was pressed
inline constexpr int32_t ActionLeaveList = 3;   // a click outside the open list
inline constexpr int32_t ActionLeaveField = 4;  // a click or drag outside the edited field
inline constexpr int32_t ActionPressField = 5;  // the edited field was pressed
inline constexpr int32_t ActionTyping = 6;      // keys go into the edited field

// One widget of a screen with what the screen fixes for it.
struct WidgetBinding {
  Widget* widget;
  int32_t releaseCode;    // posted by a left release on it; 0 posts nothing
  const char* heldHint;   // shown while a button is held over it: "Release Button to ..."
  const char* hoverHint;  // shown while the pointer rests over it: "Click to ..."
};

inline constexpr int32_t NoDefaultWidget = -1;

// The binding of one screen to the shared handlers. Optional routines may be null. A screen binds once, and
// its routine record names the set, so that the dispatcher hands it every event the screen has no handler for:
//   const WidgetBinding AboutWidgets[] = {{&CloseButton, 25, "Release Button to ...", "Click to ..."}};
//   const ScreenWidgetSet AboutSet = {AboutWidgets, 1, &ScreenPhase, isWorkingPhase, &PendingAction,
//                                     &DeferredAction, 0, nullptr, nullptr, nullptr, 0, 0};
//   const ScreenRoutines AboutRoutines = {.display = displayAbout, .widgetSet = &AboutSet};
struct ScreenWidgetSet {
  const WidgetBinding* widgets;  // tried in this order; releasing one resets the states of all
  int32_t count;
  const int32_t* screenPhase;
  bool (*inWorkingPhase)(int32_t phase);        // input is handled only in a working phase
  int32_t* pendingAction;
  int32_t* deferredAction;
  int32_t defaultWidget;                        // index whose focus lets Return post its release code, or NoDefaultWidget
  int32_t (*alertDismissCode)(int32_t alertKind);  // the code a dismissing release posts; null: 0 for every kind
  bool (*keyPasses)(int32_t entryNumber, uint8_t key);  // the edited field's character filter; null: every key
  void (*otherKey)(uint8_t key);                // a key with no field edited (and Return off the default widget)
  uint8_t specialKeysKeepAlert;                 // special keys leave the alert lines alone
  uint8_t passiveWaitsForDeferred;              // passive motion is ignored while a release's code waits
};

// The code to post for a widget the handlers have just hit: its own action code, or 6 while a
// field is edited and the widget posts nothing. Every other widget of the set goes back to normal;
// while a field is edited, it keeps the focus and state 8.
int32_t releaseWidgetSetButton(const ScreenWidgetSet& set, Widget& widget);

// The five input events of a screen, in GLUT's terms (y from the top):
//   key            an alert takes only Return or Escape (a left release); else the alert lines are
//                  cleared, and the key goes to the default widget, the edited field or otherKey
//   special key    cursor keys of the edited field
//   mouse          the alert, the open list, the edited field, then the widgets in order
//   motion         pressed look and held hints ("Release Button to")
//   passive motion hover look and hover hints ("Click to")
void handleWidgetSetKey(const ScreenWidgetSet& set, uint8_t key, int32_t x, int32_t y);
void handleWidgetSetSpecialKey(const ScreenWidgetSet& set, int32_t key, int32_t x, int32_t y);
void handleWidgetSetMouse(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y);
void handleWidgetSetMotion(const ScreenWidgetSet& set, int32_t x, int32_t y);
void handleWidgetSetPassiveMotion(const ScreenWidgetSet& set, int32_t x, int32_t y);

// The first step of every action routine: a release's code waiting in DeferredAction becomes the pending one.
void takeDeferredAction(const ScreenWidgetSet& set);

// Draws the set's widgets in order.
void drawWidgetSet(const ScreenWidgetSet& set);
