// The beat marker above the song sheet: high on every beat, low on every '+', in between on the 'e' and 'a'
// counts and the triplet counts. Its path, BeatMarkerTrail, runs from the sheet's left edge along the counts
// that have sounded since, and ends at the marker's present place.
#pragma once

#include <cstdint>

inline constexpr double BeatHeight = 30.0;
inline constexpr double AndHeight = 0.0;
inline constexpr double QuarterCountHeight = 15.0;  // 'e' and 'a'
inline constexpr int32_t OverdueCountMs = 200;      // a count this late holds the head still

// Pure: heights by count kinds (CountMarkKind), false where the tables have no entry.
// The first point while the view's start lies f (0..1) into mark m's span, with n the mark after m.
bool heightInsideSpan(int32_t nKind, int32_t mKind, double f, double& height);
// The first point once the view's start is past m's span.
bool heightAfterSpan(int32_t nKind, int32_t mKind, double& height);
// The point of a sounded mark of kind k after a mark of kind p.
bool heightOfSoundedMark(int32_t kKind, int32_t pKind, double& height);
// The head after the last sounded mark L (p the mark before it): held when the next count is overdue, else
// moving dt ms at speed.
bool overdueHeadHeight(int32_t lKind, int32_t pKind, double& height);
bool rampHeadHeight(int32_t lKind, int32_t pKind, double speed, double dt, double& height);

// Rebuilds BeatMarkerTrail from SheetView, CaptureClock and the count marks; at most 502 points.
void moveBeatMarker();
