// Display and input dispatch by ScreenNumber.
#include "shell/dispatcher.h"

#include <GL/gl.h>

#include "platform/clock.h"
#include "shell/halt.h"
#include "shell/ui/widget_set.h"
#include "shell/window_projection.h"

// Value-initialised, so every slot starts with null routines; a slot never bound counts as a
// screen without handlers: its display draws nothing and its events are counted but go nowhere.
ScreenRoutines ScreenTable[ScreenSlotCount] = {};

void bindScreen(int32_t screenNumber, const ScreenRoutines& routines) {
  // Only 0 to 24 can be bound: ExitRequest (25) and above halt with stop 261, giving the number as
  // the hint, so slot 25 always stays empty.
  if (screenNumber < 0 || screenNumber >= ExitRequest) haltWithStop(screenNumber, 261);
  ScreenTable[screenNumber] = routines;
}

void setupScreen(int32_t screenNumber) {
  // The range test comes before the null test so that a bad number never indexes outside the
  // table.
  if (screenNumber < 0 || screenNumber >= ExitRequest || ScreenTable[screenNumber].setup == nullptr) {
    haltWithStop(screenNumber, StopScreenWithoutSetup);
  }
  ScreenTable[screenNumber].setup();
}

// The routines of the current screen, or none for a number without a screen.
static const ScreenRoutines* currentScreen() {
  // ExitRequest also maps to no screen here; dispatchDisplay ends the program on it before asking.
  if (ScreenNumber < 0 || ScreenNumber >= ExitRequest) return nullptr;
  return &ScreenTable[ScreenNumber];
}

// The frame is reported as the screen's that drew it, even when its action chose the next screen.
void dispatchDisplay() {
  if (DisplayBusy) return;
  DisplayBusy = 1;
  // The start time is read only when the report is open; otherwise 0 is passed and never used,
  // since reportShownFrame returns at once.
  const int64_t began = frameReportIsOpen() ? platform::monotonicMs() : 0;
  glClear(GL_DEPTH_BUFFER_BIT);
  // haltWithStop with stop 0 exits without touching the log, so the log is closed here first.
  if (ScreenNumber == ExitRequest) {
    closeDebugLog();
    haltWithStop(0, 0);
  }
  const int32_t screenNumber = ScreenNumber;
  // A frame is reported only if the display routine actually raised FramesShown; a display that
  // drew nothing new writes no line.
  const int32_t shownBefore = FramesShown;
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr && screen->display != nullptr) {
    screen->display();
    // The page is asked after the display, so it describes what was just drawn; a screen without a
    // page routine reports page 0, part 0.
    const ShownPage page = screen->page != nullptr ? screen->page() : ShownPage{};
    if (FramesShown != shownBefore) reportShownFrame(screenNumber, page, began);
  }
  DisplayBusy = 0;
}

// The set an event goes to when the screen has no handler of its own for it; null: none.
static const ScreenWidgetSet* widgetSetOf(const ScreenRoutines& screen, ScreenEvent event) {
  // A per-event set takes precedence over the screen's single set; it returns a reference, so this
  // branch never yields null.
  if (screen.widgetSetFor != nullptr) return &screen.widgetSetFor(event);
  return screen.widgetSet;
}

void routeKey(const ScreenRoutines& screen, unsigned char key, int x, int y) {
  if (screen.key != nullptr) {
    screen.key(key, x, y);
  } else if (const ScreenWidgetSet* set = widgetSetOf(screen, ScreenEvent::Key)) {
    handleWidgetSetKey(*set, key, x, y);
  }
}

void routeSpecialKey(const ScreenRoutines& screen, int key, int x, int y) {
  if (screen.specialKey != nullptr) {
    screen.specialKey(key, x, y);
  } else if (const ScreenWidgetSet* set = widgetSetOf(screen, ScreenEvent::SpecialKey)) {
    handleWidgetSetSpecialKey(*set, key, x, y);
  }
}

void routeMouse(const ScreenRoutines& screen, int button, int state, int x, int y) {
  if (screen.mouse != nullptr) {
    screen.mouse(button, state, x, y);
  } else if (const ScreenWidgetSet* set = widgetSetOf(screen, ScreenEvent::Mouse)) {
    handleWidgetSetMouse(*set, button, state, x, y);
  }
}

void routeMotion(const ScreenRoutines& screen, int x, int y) {
  if (screen.motion != nullptr) {
    screen.motion(x, y);
  } else if (const ScreenWidgetSet* set = widgetSetOf(screen, ScreenEvent::Motion)) {
    handleWidgetSetMotion(*set, x, y);
  }
}

void routePassiveMotion(const ScreenRoutines& screen, int x, int y) {
  if (screen.passiveMotion != nullptr) {
    screen.passiveMotion(x, y);
  } else if (const ScreenWidgetSet* set = widgetSetOf(screen, ScreenEvent::PassiveMotion)) {
    handleWidgetSetPassiveMotion(*set, x, y);
  }
}

// Every event counts as taken, also where the screen has no handler for it.
void dispatchKey(unsigned char key, int x, int y) {
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr) routeKey(*screen, key, x, y);
  ++EventsTaken.keys;
}

void dispatchSpecialKey(int key, int x, int y) {
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr) routeSpecialKey(*screen, key, x, y);
  ++EventsTaken.specialKeys;
}

void dispatchMouse(int button, int state, int x, int y) {
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr) routeMouse(*screen, button, state, x, y);
  ++EventsTaken.buttons;
}

// Motion and passive motion are routed but not counted, as the report has fields only for keys,
// special keys and buttons.
void dispatchMotion(int x, int y) {
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr) routeMotion(*screen, x, y);
}

void dispatchPassiveMotion(int x, int y) {
  const ScreenRoutines* screen = currentScreen();
  if (screen != nullptr) routePassiveMotion(*screen, x, y);
}

void handleReshape(int width, int height) {
  // WindowSize is updated before the projection is loaded, and a redisplay is requested so the
  // window is redrawn at its new size.
  WindowSize = {width, height};
  glViewport(0, 0, width, height);
  loadWindowProjection(width, height);
  glLoadIdentity();
  requestRedisplay();
}

// Takes the window-entry notification and does nothing with it.
void ignoreEntry(int) {}
