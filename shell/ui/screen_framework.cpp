// The common steps of the screens.
#include "shell/ui/screen_framework.h"

#include <GL/gl.h>

#include <cstring>

#include "shell/globals.h"
#include "shell/media/figure.h"
#include "shell/startup.h"
#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/widgets.h"

namespace {
// The standard page frame, in window pixels.
constexpr int32_t TitleX = 130, TitleY = 680;
constexpr int32_t RuleX0 = 25, RuleX1 = 985, RuleY = 675;
constexpr int32_t PanelX0 = 100, PanelY0 = 230, PanelX1 = 940, PanelY1 = 650;
constexpr int32_t PageNameX = 130, PageNameY = 620;
constexpr int32_t ControlLabelX = 350, ControlLabelY = 185;
// The control box outline spans 345..983 by 130..178; the quit line at y 158 falls inside it.
constexpr int32_t ControlBoxX0 = 345, ControlBoxY0 = 130, ControlBoxX1 = 983, ControlBoxY1 = 178;
constexpr int32_t QuitLineX = 350, QuitLineY = 158;
}  // namespace

// --- focus and hints -----------------------------------------------------------------------------

void clearFocus() {
  // The null test lets clearFocus run when nothing holds the focus.
  if (FocusedWidget != nullptr) FocusedWidget->focus = 0;
  FocusedWidget = nullptr;
}

void moveFocusTo(Widget& widget) {
  // Clearing first keeps the focus flag on one widget at most; a widget that already had the focus
  // loses its flag and gets it back.
  clearFocus();
  FocusedWidget = &widget;
  widget.focus = 1;
}

void clearAlertLines() { setAlert("", "", ""); }

void setHintLines(std::string_view line2, std::string_view line3) {
  // line1 is copied out first, so the view handed to setAlert does not point into the very line it
  // rewrites. setAlert also makes the alert grey the current colour.
  const ShortText line1 = AlertLines.line1;
  setAlert(textOf(line1), line2, line3);
}

void setAlertLine2(std::string_view line2) {
  const ShortText line1 = AlertLines.line1;
  const ShortText line3 = AlertLines.line3;
  setAlert(textOf(line1), line2, textOf(line3));
}

void resetScreenHints() {
  // AlertKind goes back to 0 along with the hint, the prompt and all three alert lines.
  AlertKind = 0;
  setShortText(HoverHint, "");
  setShortText(PromptLine, "");
  clearAlertLines();
}

int32_t nextFrameCounter(int32_t counter) {
  // The counter runs 0..189: 189 becomes 190, which wraps to 0.
  const int32_t next = counter + 1;
  return next >= FigureCycleFrames ? 0 : next;
}

// Any nonzero value becomes 0, and 0 becomes 1.
void toggleValue(Widget& widget) { widget.value = widget.value == 0 ? 1 : 0; }

// --- menus -----------------------------------------------------------------------------------------

bool pressMenuWidget(const ScreenWidgetSet& set, int32_t button, int32_t buttonState, int32_t x, int32_t y) {
  // Only a left button press is taken here; releases and other buttons go to the caller.
  if (button != LeftButton || buttonState != ButtonDown) return false;
  // Nothing is taken outside the screen's working phase, nor while an alert, the choice list or a
  // text entry is in the way.
  if (!set.inWorkingPhase(*set.screenPhase) || alertShowing() || ChoiceList.open || TextEntry.editing) return false;
  // Widget rectangles are bottom-up, so the pointer's y is turned round for the hit test;
  // clickWidget still gets the original y.
  const int32_t yUp = bottomUpY(y);
  for (int32_t i = 0; i < set.count; ++i) {
    const WidgetBinding& binding = set.widgets[i];
    if (!pointerInside(*binding.widget, x, yUp)) continue;
    // The first widget under the pointer decides: a hit on any other kind returns false, so the
    // caller handles that press.
    if (binding.widget->kind != KindMenuButton) return false;
    clickWidget(button, buttonState, x, y, *binding.widget, binding.releaseCode, ActionNone, binding.releaseCode,
                ActionNone, *set.deferredAction);
    *set.pendingAction = releaseWidgetSetButton(set, *binding.widget);
    setShortText(HoverHint, "");
    return true;
  }
  return false;
}

// --- steps of the action routines ---------------------------------------------------------------

void closeChoiceListAction(ScreenVariables& screen) {
  ChoiceList.open = 0;
  screen.PendingAction = ActionNone;
}

bool leaveFieldOrList(ScreenVariables& screen) {
  // A field being edited takes precedence; in that case an open list stays open.
  if (TextEntry.editing) {
    TextEntry.finished = 1;
    editedField().state = StateNormal;
    TextEntry.lastKey = KeyNone;
    // Typing stays pending, so the next action routine takes the finished field's value.
    screen.PendingAction = ActionTyping;
    return true;
  }
  if (ChoiceList.open) {
    ChoiceList.open = 0;
    screen.PendingAction = ActionNone;
  }
  return false;
}

bool keepTyping(const ScreenVariables& screen) {
  if (TextEntry.finished) return false;
  updateTextEntry(editedField(), screen.ScreenFrameCounter);
  return true;
}

void endTypingAction(ScreenVariables& screen) {
  // endTextEntry returning true keeps typing pending for the next field; otherwise the prompt goes
  // and nothing is pending.
  if (endTextEntry()) {
    screen.PendingAction = ActionTyping;
    return;
  }
  setShortText(PromptLine, "");
  screen.PendingAction = ActionNone;
}

void abandonTextEntry() {
  TextEntry.editing = 0;
  TextEntry.entryNumber = 0;
  // The whole buffer is zeroed, not just the typed length. The field, its saved caption and the
  // finished flag are left as they are.
  std::memset(TextEntry.buffer, 0, sizeof(TextEntry.buffer));
  TextEntry.length = 0;
  TextEntry.cursor = 0;
}

void openEmptyField(Widget& field, std::string_view prompt, ScreenVariables& screen) {
  TextEntry.editing = 1;
  // The field's caption is saved into TextEntry before the shown text is emptied.
  TextEntry.savedCaption = field.caption;
  TextEntry.entryNumber = field.entryNumber;
  TextEntry.field = &field;
  setShortText(field.caption, "");
  std::memset(TextEntry.buffer, 0, sizeof(TextEntry.buffer));
  TextEntry.length = 0;
  TextEntry.cursor = 0;
  TextEntry.finished = 0;
  field.state = StateBeingEdited;
  // The field is marked as being edited and gets the focus before the prompt shows; typing is then
  // posted for the next action routine.
  moveFocusTo(field);
  setShortText(PromptLine, prompt);
  screen.PendingAction = ActionTyping;
}

// --- drawing ----------------------------------------------------------------------------------------

void beginScreenFrame() {
  // Only the colour buffer is cleared; the depth buffer is not.
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

void endScreenFrame() { showFrame(); }

// The counter's range 0..189 divided by 5 gives figure pictures 0..37.
void drawFigureOf(const ScreenVariables& screen) { drawFigureFrame(screen.ScreenFrameCounter / FramesPerFigurePicture); }

void drawTextIn(Colour colour, int32_t font, std::string_view text, int32_t x, int32_t y) {
  glColor4f(colour.r, colour.g, colour.b, colour.a);
  drawText(font, text, x, y);
}

ShapeList standardPageShapes() {
  ShapeList list = {};
  // The rule lies at widget depth and the panel at DepthBehindTexts, so page texts draw over the
  // panel.
  addShape(list, ShapeLines, RuleOlive, DepthWidgetQuads, {{RuleX0, RuleY}, {RuleX1, RuleY}});
  addShape(list, ShapeFilledQuad, PanelWhite, DepthBehindTexts,
           {{PanelX0, PanelY0}, {PanelX1, PanelY0}, {PanelX1, PanelY1}, {PanelX0, PanelY1}});
  return list;
}

ShapeList controlBoxShapes() {
  ShapeList list = {};
  // The outline starts at the top left, runs clockwise, and repeats the first corner to close
  // itself.
  addShape(list, ShapeLineStrip, ControlGreen, DepthWidgetQuads,
           {{ControlBoxX0, ControlBoxY1},
            {ControlBoxX1, ControlBoxY1},
            {ControlBoxX1, ControlBoxY0},
            {ControlBoxX0, ControlBoxY0},
            {ControlBoxX0, ControlBoxY1}});
  return list;
}

void drawStandardPage(int32_t font, std::string_view title, Colour titleColour, std::string_view pageName) {
  // The title is drawn before the rule and the panel, the page name after them.
  drawTextIn(titleColour, font, title, TitleX, TitleY);
  renderShapes(standardPageShapes());
  drawTextIn(PageTextBlack, font, pageName, PageNameX, PageNameY);
}

void drawControlBox(int32_t font, std::string_view quitLine) {
  drawTextIn(ControlGreen, font, "Control:", ControlLabelX, ControlLabelY);
  renderShapes(controlBoxShapes());
  drawTextIn(TextBlack, font, quitLine, QuitLineX, QuitLineY);
}
