// The Pelmora Test screen's own drawing as pure geometry and texts: boxes, bars and lines of its pages, the
// count-in words, the numbers it writes. The pages' GL routines only draw what these give.
#pragma once

#include <cstdint>
#include <string>

#include "shell/ui/shapes.h"

// --- colours (red, green, blue, alpha) -------------------------------------------------------------------
inline constexpr Colour TitleGrey = {0.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour NavigationGreen = {0.1f, 0.5f, 0.1f, 0.4f};
inline constexpr Colour LoadingBarBack = {0.5f, 0.0f, 0.3f, 0.9f};
inline constexpr Colour LoadingBarFront = {1.0f, 0.0f, 0.3f, 0.9f};
inline constexpr Colour ReferenceBlue = {0.0f, 0.0f, 1.0f, 0.4f};
inline constexpr Colour FrameBlue = {0.0f, 0.0f, 0.8f, 0.4f};
inline constexpr Colour MessageWhite = {1.0f, 1.0f, 1.0f, 0.9f};
inline constexpr Colour OpaqueWhiteBox = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour LightRed = {1.0f, 0.2f, 0.2f, 0.4f};
inline constexpr Colour LightGreen = {0.2f, 1.0f, 0.2f, 0.4f};
inline constexpr Colour HeadingYellow = {0.8f, 0.8f, 0.0f, 1.0f};
inline constexpr Colour ReadyRed = {1.0f, 0.0f, 0.0f, 0.4f};
inline constexpr Colour SetYellow = {0.8f, 0.8f, 0.0f, 0.4f};
inline constexpr Colour GoGreen = {0.0f, 1.0f, 0.0f, 0.4f};
inline constexpr Colour TestRed = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour CorrectGreen = {0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Colour StatisticBlue = {0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Colour FeedbackOlive = {0.5f, 0.5f, 0.1f, 0.4f};

// --- depths ----------------------------------------------------------------------------------------------
inline constexpr float HeadingLightDepth = -12.0f;
inline constexpr float LoadingBackDepth = -9.0f;
inline constexpr float MessageBoxDepth = -7.0f;
inline constexpr float PageBoxDepth = -6.0f;
inline constexpr float PageLineDepth = -5.0f;
inline constexpr int32_t LabelDepth = -4;
inline constexpr float ThickLine = 5.0f;
inline constexpr float ThinLine = 1.0f;

// --- preparation -----------------------------------------------------------------------------------------------
// The loading bar of frame n: its background and the bar, 250 pixels per 29 frames.
ShapeList loadingBarShapes(int32_t frame);
// The outline of the navigation box.
ShapeList navigationBoxShapes();

// --- the reference page --------------------------------------------------------------------------------------------
// The white message box and its frame (drawn at ThickLine).
ShapeList referenceBoxShapes();

// --- the count-in ---------------------------------------------------------------------------------------------------
// The light behind the "Get Ready" heading: red, green, red, then none after frame 18.
ShapeList headingLightShapes(int32_t frame);
// Words shown in frame n: 0 before frame 1, then "Ready", "Ready Set", "Ready Set Go!".
int32_t countInWordsAt(int32_t frame);
// The white box of the words and its frame in the colour of the last word (frames from 1).
ShapeList countInBoxShapes(int32_t frame);

// --- the distance bar ------------------------------------------------------------------------------------------------
// The label field above the bar, and the frame round the bar and the field (drawn at ThickLine).
ShapeList distancePanelShapes();
// The frame round the bar alone, as the feedback draws it.
ShapeList feedbackBarFrameShapes();
// Areas in one octave at a sensitivity 1..12; 0 for another value.
int32_t areasPerOctaveOf(int32_t sensitivity);
// A distance in areas folded into one octave either way: an exact octave stays one.
int32_t foldIntoOctave(int32_t distance, int32_t areasPerOctave);

// --- numbers -----------------------------------------------------------------------------------------------------------
// Two decimals in fixed notation, as every number of the screen is written.
std::string twoDecimals(double value);
// Seconds of a number of frames of 2048 samples at 44,100 Hz.
double secondsOfFrames(int32_t frames);
