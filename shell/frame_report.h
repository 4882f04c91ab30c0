// The test rig's report: when the environment variable below names a file, the program appends one line
// for every frame it shows, so that end-to-end tests wait for what the program shows instead of the clock.
// It is off when the variable is not set, and costs one short write per shown frame when it is.
//
//   start pid=<pid> ms=<m>                 once, when start-up opens the report
//   frame=<n> ms=<m> screen=<s> page=<p> part=<q> keys=<k> specials=<c> buttons=<b> took=<t>
//
// m is CLOCK_MONOTONIC in ms (the start line's m lies just after the program started), n counts the frames
// shown since start-up, s is the screen whose display drew the frame, p and q say what that screen showed
// (0 on screens without pages), and k, c, b count the key, special-key and mouse-button events that the
// screens have been handed so far, and t the ms from the start of the frame's display until it was shown. The
// first line with screen=s is the first frame drawn of screen s.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char FrameReportVariable[] = "PELMORA_FRAME_REPORT";

// What a screen with pages shows: the Pelmora Test gives its state and, on the answer page, the answer
// phase, on the feedback page the feedback line; the introduction its state and its script's frame.
struct ShownPage {
  int32_t page;
  int32_t part;
};

// The events counted for the report.
struct TakenEvents {
  int32_t keys;
  int32_t specialKeys;
  int32_t buttons;
};

// --- kept for the program's life ------------------------------------------------------------------
extern int32_t FramesShown;        // frames swapped onto the window since start-up
extern TakenEvents EventsTaken;    // input events handed to the screens since start-up

// Opens the report that the variable names, if any, and writes its start line; start-up calls it first.
void openFrameReport();
bool frameReportIsOpen();
// Pure: the line of one shown frame, without its line end.
std::string frameReportLine(int32_t frame, int64_t ms, int32_t screen, ShownPage page, const TakenEvents& events,
                            int64_t tookMs);
// Appends the line of the frame just shown by the screen, whose display began at beganMs; nothing when the
// report is not open.
void reportShownFrame(int32_t screen, ShownPage page, int64_t beganMs);
