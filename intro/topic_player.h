// The topic player: performs a topic's script on the script clock, one routine for a step of any kind.
#pragma once

#include "intro/topic_engine.h"

// Performs the steps of the range that holds IntroFrameClock: the cues whose gate opens and the elements.
void runTopicScript(const TopicScript& script, TeacherDrawer teacher);
