// The change of topic, which the live buttons, the scripts' next-topic cues and the demonstrated test's
// "Continue" make, and the live buttons "<<", ">>" and "Quit" that the topics draw.
#pragma once

#include <cstdint>

#include "shell/ui/widget_set.h"

inline constexpr int32_t TopicButtonCount = 3;
// The live buttons in the order they are hit-tested and drawn, with their codes and hints.
extern const WidgetBinding TopicButtons[TopicButtonCount];

void drawTopicButtons();

// Enters the state of IntroTopic: topics 1..22, or the end of the introduction after the last.
void startNextTopic(int32_t flag);
// The introduction left for the lesson choice, after its last topic or by "Quit": its media released, no widget
// focused, its machine back at the loading, and the user's octave selection, kept at the first loading frame,
// given back.
void returnToLessonChoice();
