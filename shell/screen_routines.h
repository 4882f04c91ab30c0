// The routine record of one screen: what the dispatchers run for it. Each screen's own file defines its
// record; the screen table binds it to the screen's number.
#pragma once

#include "shell/frame_report.h"

struct ScreenWidgetSet;  // the toolkit's binding of a screen's widgets to the shared handlers (widget_set.h)

// A null routine means the screen has none: nothing is drawn or handled.
// page, which only screens with pages have, tells the rig's report what the frame just drawn showed.
// setup builds the screen's widgets afresh; it is named for the screens that another screen sets up before it
// hands over to them, which calls it by the screen's number (setupScreen).
// widgetSet: an input event for which the screen names no handler of its own goes to the toolkit's shared
// handler with this set; a screen whose handlers only passed their events on names its set instead.
// widgetSetFor: for a screen whose set follows its phase or the kind of event, the set in effect for an event
// (it takes the place of widgetSet).
enum class ScreenEvent : int32_t { Key, SpecialKey, Mouse, Motion, PassiveMotion };

struct ScreenRoutines {
  void (*display)() = nullptr;
  void (*key)(unsigned char key, int x, int y) = nullptr;
  void (*specialKey)(int key, int x, int y) = nullptr;
  void (*mouse)(int button, int state, int x, int y) = nullptr;
  void (*motion)(int x, int y) = nullptr;
  void (*passiveMotion)(int x, int y) = nullptr;
  ShownPage (*page)() = nullptr;
  void (*setup)() = nullptr;
  const ScreenWidgetSet* widgetSet = nullptr;
  const ScreenWidgetSet& (*widgetSetFor)(ScreenEvent event) = nullptr;
};
