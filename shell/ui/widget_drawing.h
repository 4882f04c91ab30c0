// Widget drawing: a translucent quad coloured by the widget's state, the decorations of its kind, its caption.
#pragma once

#include "shell/ui/shapes.h"
#include "shell/ui/toolkit_state.h"

// The colour of a state's quad; states without a colour of their own take the normal one.
Colour stateColour(int32_t state);

// The shapes of one widget in drawing order, without its caption (pure: reads the widget and PressedWidget).
// A picture toggle gives its one textured quad.
ShapeList widgetShapes(const Widget& widget);
// The shapes of one row of the open choice list, in front of everything else.
ShapeList choiceItemShapes(const Widget& item);

// A slider or progress bar drawn in state 2 or 4 takes its pointer position as its marker.
bool drawingTakesMarker(const Widget& widget);
bool choiceItemTakesMarker(const Widget& item);

// Draws one widget: its shapes, then its caption with drawText (so an open list hides it).
// Texturing must be off at entry; a picture toggle leaves back-face culling on.
void drawWidget(Widget& widget);
// Draws one row of the open list; its caption goes on top and is never hidden.
void drawChoiceItem(Widget& item);
