// A clean toolkit for every test: the shared state at its start values and the window at its first size.
#pragma once

#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/ui/toolkit_state.h"

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSize = {InitialWindowWidth, InitialWindowHeight};
    PressedButton = NoButtonPressed;
    PressedWidget = nullptr;
    FocusedWidget = nullptr;
    WidgetFont = CaptionFont;
    ChoiceList = {};
    ChoiceList.selected = NoChoice;
    TextEntry = {};
    AlertLines = {};
    AlertKind = 0;
    HoverHint = {};
    PromptLine = {};
  }
  // GLUT's top-down y of a bottom-up window y.
  static int32_t glutY(int32_t bottomUp) { return WindowSize.height - bottomUp; }
};
