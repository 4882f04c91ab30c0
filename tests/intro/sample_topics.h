// Three short topics of the tests' own, written in the topics' table format, that the engine plays in the
// in-process runs in place of the lesson's first three topics.
#pragma once

#include "intro/topic_script.h"

namespace sample_topics {

// Topic 1 (drawZibboPicture, frames 1..60): a clip with a bubble, a glide over exact halves, a jump that
// skips frames 13..19, a blinking caption, and the next topic after frame 40.
inline constexpr FrameValue CaptionSteps[] = {{24, 1}, {27, 2}, {INT32_MAX, 3}};
inline constexpr TopicStep GreetingSteps[] = {
    row(1, 9),
    clip(1, 4),
    set(1, IntroVariable::GridSensitivity, 5),
    teacher(580, 390).from(4),  // drawZibboPicture's pictures start at 4
    bubbleBelow(610, 555, 300, 70, 50, "Dartvel is a training program", "that prepares you for ", "the Pelmora Test."),
    row(10, 12),
    stopNarration(10),
    teacher(glide(580, 10, 4, 2), glide(390, 10, 4, -6)),  // frames 10, 11, 12: x 580, 580 (0.5), 581
    jump(12, 20),
    row(20, 40),
    caption(100, 450, 180, 40, "half-steps").blinking(20, 3, false),
    captionNumber(300, 450, 180, 40, steps(CaptionSteps), " half-steps"),
    teacher(600, ramp(100, 25, 5, 3, 76917, 1000)),
    nextTopic(40),
};

// Topic 2 (lip-sync script one, frames 1071..1110): the demonstrated test with a tone, the sensitivity
// switched for one area, a list held open within the frame, and the next topic at the last frame.
inline constexpr IntroPoint RedLines[] = {{60, 400}, {60, 480}, {140, 400}, {140, 480}};
inline constexpr TopicStep QuestionSteps[] = {
    row(1071, 1110),
    icons(1071),
    chordVoices(1071, 27),  // the voices stand on C4, voice 1 among them
    set(1071, IntroVariable::GridSensitivity, 3),
    set(1071, IntroVariable::ReferencePosition, 27),
    sineTone(1072, 91),
    widgetCaption(1073, IntroWidgetId::SensitivityMenu, "Grid1200"),
    testScreen(1, false, false, clockPlus(0)),
    areaAt(5, 91, 1, 3),
    openList(),
    fillSensitivityList(glide(0, 1071, 10, 2)),
    settingsPage(1),
    closeList(),
    linesIn({0.8f, 0.4f, 0.6f, 1.0f}, IntroShapeKind::Lines, RedLines, 3, -6.0f),
    teacher(950, 68),
    nextTopic(1110),
};

// Topic 3 (script one, frames 2398..2420): a clip cued at its first frame, so that entering it with ">>"
// cues the clip twice; a click without stopping the narration; decrements and copies.
inline constexpr TopicStep CountingSteps[] = {
    row(2398, 2420),
    clip(2398, 25),
    decrement(2399, IntroVariable::QuestionsLeft),
    copy(2400, IntroVariable::AnswerArea, IntroVariable::TestedPosition),
    click(2405),
    testScreen(4, false, false, 0),
    teacher(760, 240),
    bubbleAbove(760, 175, 330, 70, 50, "Your task is thus to identify and ", "click on the appropriate pitch area",
                "in the grid as soon as possible."),
    nextTopic(2420),
};

inline constexpr TopicScript Greeting = scriptOf(GreetingSteps);
inline constexpr TopicScript Question = scriptOf(QuestionSteps);
inline constexpr TopicScript Counting = scriptOf(CountingSteps);

}  // namespace sample_topics
