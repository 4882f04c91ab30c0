// The common shape of the screens: their framework variables, the steps every action routine and display
// routine shares, and the standard page frame. Every folder's screens build on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"
#include "shell/ui/widget_set.h"

// One set per screen, zero at program start.
struct ScreenVariables {
  int32_t ScreenPhase;         // 0: the next display runs the entry step
  int32_t ScreenFrameCounter;  // frames drawn in the working phase; times the figure and the text cursor
  int32_t ScreenFont;          // GLUT bitmap font of the screen's texts
  int32_t PendingAction;       // what the next display's action routine carries out; 0 none
  int32_t DeferredAction;      // a release's code, safe from motion events until the next frame
};

inline constexpr int32_t EntryPhase = 0;
// The counter wraps here, so that counter div 5 runs through the figure's 38 pictures.
inline constexpr int32_t FigureCycleFrames = 190;
inline constexpr int32_t FramesPerFigurePicture = 5;
// The common code that leaves a screen: the exit request or another screen.
inline constexpr int32_t ActionLeave = 25;

// Special keys that move the focus.
inline constexpr int32_t SpecialKeyUp = 101;
inline constexpr int32_t SpecialKeyDown = 103;

// Colours of the pages (red, green, blue, alpha).
inline constexpr Colour TextBlack = {0.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour PageTextBlack = {0.0f, 0.0f, 0.0f, 0.5f};
inline constexpr Colour ControlGreen = {0.1f, 0.5f, 0.1f, 0.4f};
inline constexpr Colour RuleOlive = {0.5f, 0.5f, 0.1f, 0.4f};
inline constexpr Colour PanelWhite = {1.0f, 1.0f, 1.0f, 0.5f};

// --- focus and hints -----------------------------------------------------------------------------
// The focused widget loses its focus flag; no widget holds the focus.
void clearFocus();
// The old focused widget loses its flag, the widget becomes FocusedWidget with its flag set.
void moveFocusTo(Widget& widget);
void clearAlertLines();
// Alert lines 2 and 3 replaced, line 1 kept.
void setHintLines(std::string_view line2, std::string_view line3);
// Alert line 2 replaced, lines 1 and 3 kept.
void setAlertLine2(std::string_view line2);
// What every entry step resets: AlertKind 0, no hover hint, no prompt, no alert lines.
void resetScreenHints();
// The counter after a drawn frame: one more, 0 again at FigureCycleFrames.
int32_t nextFrameCounter(int32_t counter);
// A button's value toggled between 0 and 1.
void toggleValue(Widget& widget);

// --- menus -----------------------------------------------------------------------------------------
// A left press on a menu button posts the menu's code at once, so that its list opens in the next
// frame; the menu's release code posts it again, so that a quick tap survives as well. Returns
// whether the press was taken here (a menu hit while no alert, list or field is in the way).
bool pressMenuWidget(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y);

// --- steps of the action routines ---------------------------------------------------------------
// Code 2: the list closes; nothing is pending any more.
void closeChoiceListAction(ScreenVariables& screen);
// Codes 3 and 4: a field being edited is finished (its state 0, last key 0) and typing goes on with
// code 6; else an open list closes; else the code stays pending. Returns whether a field was finished.
bool leaveFieldOrList(ScreenVariables& screen);
// Code 6 while the entry is not finished: the edited field shows its text and the cursor.
// Returns false once it is finished, so that the screen takes the value.
bool keepTyping(const ScreenVariables& screen);
// After the value was taken: the entry ends; Tab to the next field keeps typing, else the prompt goes.
void endTypingAction(ScreenVariables& screen);
// An entry ended at once, its text zeroed: no typed character stays in memory.
void abandonTextEntry();
// Opens a field for typing with an empty text (the field's shown text emptied), the focus on it.
void openEmptyField(Widget& field, std::string_view prompt, ScreenVariables& screen);

// --- drawing ----------------------------------------------------------------------------------------
// Colour buffer cleared, depth test on with the less comparison.
void beginScreenFrame();
// Flush and swap.
void endScreenFrame();
void drawFigureOf(const ScreenVariables& screen);
void drawTextIn(Colour colour, int32_t font, std::string_view text, int32_t x, int32_t y);

// The standard page frame (pure): the title rule, the white panel, and the control box's outline.
ShapeList standardPageShapes();
ShapeList controlBoxShapes();
// Title and page name with the rule and the panel.
void drawStandardPage(int32_t font, std::string_view title, Colour titleColour, std::string_view pageName);
// "Control:" and its outline, and the line that names the quit button.
void drawControlBox(int32_t font, std::string_view quitLine);

// The screens' alert pictures.
inline constexpr int32_t CannotContinuePicture = 0;
inline constexpr int32_t InitialisationPicture = 1;
inline constexpr int32_t FirstTimeUsePicture = 2;
inline constexpr int32_t AboutPicture = 3;
inline constexpr int32_t UserChoicePicture = 4;  // the user management and the lesson choice
