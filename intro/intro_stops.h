// The introduction's stop numbers, one per call site (a few shared by twin sites).
#pragma once

#include <cstdint>

// --- leaving the screen and releasing its media -------------------------------------------------------
inline constexpr int32_t ReleaseStopSourceStop = 7001;     // stopping a source fails
inline constexpr int32_t ReleaseDetachStop = 7002;         // detaching the buffer of entry 4, 6, 2 or 5 fails
inline constexpr int32_t ReleaseDetachNarrationStop = 7003;
inline constexpr int32_t ReleaseClipBuffersStop = 7004;    // deleting the clip buffers fails
inline constexpr int32_t TopicNumberStop = 7005;           // startNextTopic with IntroTopic outside 1..23
inline constexpr int32_t QuitStopMusicStop = 7006;
inline constexpr int32_t QuitDetachMusicStop = 7007;

// --- the teacher --------------------------------------------------------------------------------------
inline constexpr int32_t FirstRestingMouthStop = 7008;     // 7008 + pose for poses 0..4
inline constexpr int32_t PoseFiveRestStop = 7013;          // pose 5 drawn with a resting mouth other than 4
inline constexpr int32_t PoseSixStop = 7014;               // pose 6's resting mouth, or an unknown figure
inline constexpr int32_t PoseSevenStop = 7015;
inline constexpr int32_t TeacherPictureStop = 7017;        // a picture number outside 4..1070
inline constexpr int32_t LipSyncFrameStop = 7026;          // a frame outside the lip-sync script

// --- the state machine and its loading ----------------------------------------------------------------
inline constexpr int32_t UnknownActionStop = 7027;         // an action code the screen has no step for
inline constexpr int32_t LessonProgressStop = 7042;        // lessonprogress outside 0..24
inline constexpr int32_t MusicStopSourceStop = 7044;
inline constexpr int32_t MusicDetachStop = 7045;
inline constexpr int32_t MusicFileStop = 7046;
inline constexpr int32_t ClipBuffersStop = 7047;
inline constexpr int32_t ClipFileStop = 7048;
inline constexpr int32_t HumFileStop = 7049;
inline constexpr int32_t LoadingFrameStop = 7050;          // a loading frame outside 0..80
inline constexpr int32_t MusicEndStop = 7051;

// --- the demonstrated test and its panels ------------------------------------------------------------
inline constexpr int32_t DemoTimeoutStop = 7011;           // phase 4 reached, or a score level outside 0..13
inline constexpr int32_t DistancePanelStop = 7235;         // the distance panel at a sensitivity outside 1..12
inline constexpr int32_t ReferenceScreenStop = 7242;       // the reference screen at a sensitivity outside 1..12
inline constexpr int32_t ReferenceHighlightStop = 7243;    // .. its highlight, frames below 40
inline constexpr int32_t ReferenceHighlightLateStop = 7244;  // .. frames 40..49
inline constexpr int32_t OctaveCountStop = 7245;           // a continued test's sensitivity rising beyond 12

// --- checks of this program's own ---------------------------------------------------------------------
inline constexpr int32_t SensitivityNameStop = 7246;       // a grid-sensitivity name asked for outside 0..13
inline constexpr int32_t StepKindStop = 7247;              // a script step, number or drawer of unknown kind
inline constexpr int32_t StepTargetStop = 7248;            // a script assignment to an unknown variable
inline constexpr int32_t StepWidgetStop = 7249;            // a script step naming an unknown widget
inline constexpr int32_t ScriptShapeStop = 7250;           // a topic script whose rows are out of order
