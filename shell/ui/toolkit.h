// Everything a screen uses of the widget toolkit: widgets, their drawing, the choice list, text entry, texts, the alert box, the shared handlers.
#pragma once

#include "shell/ui/alert_box.h"
#include "shell/ui/choice_list.h"
#include "shell/ui/text_drawing.h"
#include "shell/ui/text_entry.h"
#include "shell/ui/toolkit_state.h"
#include "shell/ui/widget_drawing.h"
#include "shell/ui/widget_set.h"
#include "shell/ui/widgets.h"
