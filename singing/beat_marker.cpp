// The beat marker's trail, rebuilt every played block from the counts that have sounded.
#include "singing/beat_marker.h"

#include <algorithm>

#include "notation/song_model.h"
#include "shell/globals.h"
#include "singing/replay_state.h"

namespace {
constexpr int32_t KindCount = 7;  // CountMarkKind 1..6; 0 no kind

// A height that moves with a fraction or a time: base + slope x f.
struct Ramp {
  bool present;
  double base;
  double slope;
};
constexpr Ramp No = {false, 0.0, 0.0};
constexpr Ramp at(double base, double slope = 0.0) { return {true, base, slope}; }

// The first point inside m's span, by n's kind (rows) and m's kind (columns), over the fraction f.
constexpr Ramp InsideSpan[KindCount][KindCount] = {
    //  -   beat          '+'        'e'          'a'          't'          'l'
    {No, No, No, No, No, No, No},                                                           // n without kind
    {No, No, No, No, at(15, 15), at(20, 10), at(25, 5)},                                     // n beat
    {No, No, No, at(15, -15), No, at(10, -10), at(5, -5)},                                   // n '+'
    {No, at(30, -15), No, No, No, at(25, -10), at(20, -5)},                                  // n 'e'
    {No, No, at(0, 15), No, No, at(5, 10), at(10, 5)},                                       // n 'a'
    {No, at(30, -5), at(0, 5), at(15, -5), at(15, 5), No, No},                               // n 't'
    {No, at(30, -10), at(0, 10), at(15, -10), at(15, 10), No, No},                           // n 'l'
};
static_assert(std::size(InsideSpan) == KindCount);

// The height a count of its own kind stands at; the triplet counts by the kind of the count before them.
constexpr double OwnHeight[KindCount] = {0.0, BeatHeight, AndHeight, QuarterCountHeight, QuarterCountHeight, 0.0, 0.0};
static_assert(std::size(OwnHeight) == KindCount);
// After the span (by m's kind 1..4) and at a sounded mark (by the kind before it, 1..4).
constexpr double TripletAfterSpan[2][4] = {{30, 0, 10, 20}, {20, 10, 5, 25}};  // n 't', n 'l'
constexpr double TripletSounded[2][4] = {{25, 5, 10, 20}, {20, 10, 5, 25}};    // k 't', k 'l'

// The head after the last sounded mark L: held when overdue, else a ramp s x dt. The triplet counts by the kind
// before them: a beat or 'e' (first row) or another (second row).
struct HeadRow {
  Ramp overdue;
  Ramp ramp;  // slope in units of s x dt
};
constexpr HeadRow Heads[KindCount][2] = {
    {{No, No}, {No, No}},                                   // no kind
    {{at(30), at(30, -1)}, {at(30), at(30, -1)}},          // beat
    {{at(0), at(0, 1)}, {at(0), at(0, 1)}},                // '+'
    {{at(15), at(15, -1)}, {at(15), at(15, -1)}},          // 'e'
    {{at(30), at(15, 1)}, {at(30), at(15, 1)}},            // 'a'
    {{at(0), at(10, -1)}, {at(30), at(20, 1)}},            // 't'
    {{at(15), at(20, -1)}, {at(15), at(10, 1)}},           // 'l'
};
static_assert(std::size(Heads) == KindCount);

bool isKind(int32_t kind) { return kind >= BeatNumberMark && kind <= TripletLastMark; }
bool isTriplet(int32_t kind) { return kind == TripletMiddleMark || kind == TripletLastMark; }
bool isPlainKind(int32_t kind) { return kind >= BeatNumberMark && kind <= AhMark; }

bool evaluate(const Ramp& ramp, double f, double& height) {
  if (!ramp.present) return false;
  height = ramp.base + ramp.slope * f;
  return true;
}

// Triplet heights by the kind before them, 1..4.
bool tripletHeight(const double (&table)[2][4], int32_t kind, int32_t before, double& height) {
  if (!isPlainKind(before)) return false;
  height = table[kind - TripletMiddleMark][before - BeatNumberMark];
  return true;
}

int32_t headRowOf(int32_t pKind) { return pKind == BeatNumberMark || pKind == EeMark ? 0 : 1; }

// --- the trail, never past its capacity ---
void push(double x, double height, uint8_t breakFlag) {
  BeatMarkerTrailRecord& trail = BeatMarkerTrail;
  if (trail.count >= BeatMarkerTrailCapacity) return;
  trail.x[trail.count] = x;
  trail.height[trail.count] = height;
  trail.breakFlag[trail.count] = breakFlag;
  trail.count += 1;
}
// A point without an entry in the tables keeps what its place held.
void keepPoint() {
  BeatMarkerTrailRecord& trail = BeatMarkerTrail;
  if (trail.count >= BeatMarkerTrailCapacity) return;
  trail.breakFlag[trail.count] = 0;
  trail.count += 1;
}
double lastHeight() { return BeatMarkerTrail.height[std::max(BeatMarkerTrail.count - 1, 0)]; }
double lastX() { return BeatMarkerTrail.x[std::max(BeatMarkerTrail.count - 1, 0)]; }

int32_t kindAt(int32_t k) { return k >= 0 && k < CountMarkCount ? CountMarks[k].kind : 0; }
bool sounded(int32_t k) { return k >= 0 && k < CountMarkCount && CountMarks[k].playedAtMs != NotPlayedYet; }

// The mark whose span holds the sheet's left edge.
int32_t currentMarkAt(int32_t viewStart) {
  int32_t i = 0;
  while (i < SongNoteCount && SongNotes[i].waitMarkMs != NoWaitMark && SongNotes[i].waitMarkMs < viewStart) ++i;
  int32_t j = i == 0 ? 0 : std::clamp(SongNotes[i - 1].countMarkIndex, 0, CountMarkCount - 1);
  if (j > 0) {
    while (j < CountMarkCount && sounded(j) && CountMarks[j].playedAtMs <= viewStart) ++j;
    --j;
  }
  return j;
}

void addFirstPoint(int32_t j, int32_t viewStart) {
  const CountMark& m = CountMarks[j];
  const int32_t nKind = kindAt(j + 1);
  double x = BeatMarkerTrail.x[0], height = BeatMarkerTrail.height[0];
  double found = 0.0;
  // A mark with no time to the next has no span to be inside.
  const bool inside = m.msToNext > 0 && viewStart < m.playedAtMs + m.msToNext;
  const bool entry = inside ? isKind(nKind) && isKind(m.kind) &&
                                  evaluate(InsideSpan[nKind][m.kind],
                                           static_cast<double>(viewStart - m.playedAtMs) / m.msToNext, found)
                            : heightAfterSpan(nKind, m.kind, found);
  if (entry) {
    x = m.barSpacingTotal;
    height = found;
  }
  x = std::max(x, static_cast<double>(SheetView.spacedStart));
  BeatMarkerTrail.count = 0;
  push(x, height, m.barLineHere);
  if (m.barLineHere) {
    push(x, height, 0);
    BeatMarkerTrail.x[0] = x - m.barSpacingStep;
  }
}

// The sounded marks after j; returns the last of them, or j when none has sounded.
int32_t addSoundedMarks(int32_t j) {
  int32_t last = j;
  for (int32_t k = j + 1; sounded(k); ++k) {
    const CountMark& p = CountMarks[k - 1];
    const CountMark& mark = CountMarks[k];
    double height = 0.0;
    if (heightOfSoundedMark(mark.kind, p.kind, height)) {
      push(p.playedAtMs + p.barSpacingTotal + p.msToNext, height, 0);
    } else {
      keepPoint();
    }
    if (mark.barLineHere) push(lastX() + mark.barSpacingStep, lastHeight(), 1);
    // The song was held back before this count.
    if (p.playedAtMs + p.msToNext != mark.playedAtMs) push(mark.playedAtMs + mark.barSpacingTotal, lastHeight(), 0);
    last = k;
  }
  return last;
}

void addHead(int32_t last) {
  const CountMark& l = CountMarks[last];
  if (l.playedAtMs >= CaptureClock) return;
  const int32_t pKind = kindAt(last - 1);
  const double dt = CaptureClock - l.playedAtMs;
  double height = 0.0;
  if (l.playedAtMs + l.msToNext + OverdueCountMs < CaptureClock) {
    if (!overdueHeadHeight(l.kind, pKind, height)) return;
    push(l.playedAtMs + l.barSpacingTotal + l.msToNext, height, 0);
  } else if (!rampHeadHeight(l.kind, pKind, BeatMarkerSpeed, dt, height)) {
    return;
  }
  push(l.barSpacingTotal + CaptureClock, height, 0);
}
}  // namespace

bool heightInsideSpan(int32_t nKind, int32_t mKind, double f, double& height) {
  if (!isKind(nKind) || !isKind(mKind)) return false;
  return evaluate(InsideSpan[nKind][mKind], f, height);
}

bool heightAfterSpan(int32_t nKind, int32_t mKind, double& height) {
  if (isPlainKind(nKind)) {
    height = OwnHeight[nKind];
    return true;
  }
  return isTriplet(nKind) && tripletHeight(TripletAfterSpan, nKind, mKind, height);
}

bool heightOfSoundedMark(int32_t kKind, int32_t pKind, double& height) {
  if (isPlainKind(kKind)) {
    height = OwnHeight[kKind];
    return true;
  }
  return isTriplet(kKind) && tripletHeight(TripletSounded, kKind, pKind, height);
}

bool overdueHeadHeight(int32_t lKind, int32_t pKind, double& height) {
  if (!isKind(lKind)) return false;
  return evaluate(Heads[lKind][headRowOf(pKind)].overdue, 0.0, height);
}

bool rampHeadHeight(int32_t lKind, int32_t pKind, double speed, double dt, double& height) {
  if (!isKind(lKind)) return false;
  return evaluate(Heads[lKind][headRowOf(pKind)].ramp, speed * dt, height);
}

void moveBeatMarker() {
  if (CountMarkCount <= 0) {
    BeatMarkerTrail.count = 0;
    return;
  }
  const int32_t viewStart = SheetView.start;
  const int32_t j = currentMarkAt(viewStart);
  addFirstPoint(j, viewStart);
  addHead(addSoundedMarks(j));
}
