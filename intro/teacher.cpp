// The teacher's pictures by pose, mouth and picture number.
#include "intro/teacher.h"

#include <iterator>
#include <string>

#include "intro/intro_packs.h"
#include "intro/intro_stops.h"
#include "shell/halt.h"

namespace {
constexpr float TalkingBodyDepth = -3.0f;
constexpr float ExtraBodyDepth = -4.0f;
constexpr float MouthDepth = -2.0f;
constexpr float StillDepth = -6.0f;
constexpr int32_t BorrowedMouthPose = 1;  // poses 6 and 7 speak with pose 1's mouths

// Phase p picks entry p: the mouth opens 0, 1, 2 and closes 2, 1, 0 over one cycle.
constexpr int32_t TalkingMouths[TalkCycleFrames] = {0, 1, 2, 2, 1, 0};

enum class PictureKind : int32_t {
  Stills = 0,     // whole stills, one per picture number
  SameStill = 1,  // one whole still for every picture number of the row
  One = 2,        // one talking interval
  Three = 3,      // three talking intervals
};
// A run of picture numbers: the frame handed to the drawer is picture - origin.
struct PictureRow {
  int32_t first;
  int32_t last;
  PictureKind kind;
  int32_t pose;    // Stills and SameStill: the still of `first`
  int32_t origin;
  int32_t talkEnd1, talkStart2, talkEnd2;
};
constexpr PictureRow PictureRows[] = {
    {4, 48, PictureKind::Stills, 0, 4, 0, 0, 0},         // stills 0..44
    {49, 53, PictureKind::SameStill, 45, 49, 0, 0, 0},   // still 45
    {54, 63, PictureKind::One, 0, 54, 0, 0, 0},
    {64, 65, PictureKind::One, 0, 64, 0, 0, 0},
    {66, 173, PictureKind::Three, 0, 66, 70, 75, 98},
    {174, 315, PictureKind::Three, 0, 174, 16, 21, 135},
    {316, 376, PictureKind::One, 0, 316, 56, 0, 0},
    {377, 416, PictureKind::One, 0, 377, 0, 0, 0},
    {417, 586, PictureKind::Three, 0, 417, 88, 93, 161},
    {587, 650, PictureKind::One, 0, 587, 52, 0, 0},
    {651, 710, PictureKind::One, 0, 651, 55, 0, 0},
    {711, 771, PictureKind::One, 0, 711, 56, 0, 0},
    {772, 848, PictureKind::One, 0, 772, 72, 0, 0},
    {849, 993, PictureKind::Three, 0, 849, 68, 73, 140},
    {994, 1018, PictureKind::One, 0, 994, 0, 0, 0},
    {1019, 1020, PictureKind::One, 1, 1019, 0, 0, 0},    // the gesture: poses 1, 2, 3, 2, 1
    {1021, 1021, PictureKind::One, 2, 1019, 0, 0, 0},
    {1022, 1022, PictureKind::One, 3, 1019, 0, 0, 0},
    {1023, 1023, PictureKind::One, 2, 1019, 0, 0, 0},
    {1024, 1030, PictureKind::One, 1, 1019, 0, 0, 0},
    {1031, 1070, PictureKind::One, 0, 1031, 0, 0, 0},
};
constexpr int32_t PictureRowCount = 21;
static_assert(std::size(PictureRows) == PictureRowCount);

// A layer of set None fills the second slot of stills and the first slot of pose 5.
constexpr TeacherLayer NoLayer = {TeacherSet::None, 0, 0.0f};

TeacherLayer poseLayer(int32_t slot, float depth) { return {TeacherSet::Poses, slot, depth}; }

int32_t bodySlot(int32_t pose) { return pose * PoseSlotStride; }
// Each pose's block starts at pose * PoseSlotStride: its body at offset 0 and its mouths at
// offsets 1 + mouth.
int32_t mouthSlot(int32_t pose, int32_t mouth) { return pose * PoseSlotStride + 1 + mouth; }

// Logs the pose, then halts with PoseSixStop whatever the pose is.
[[noreturn]] void haltUnknownFigure(int32_t pose) {
  writeDebugLogLine(std::string(UnknownFigureText) + std::to_string(pose));
  haltWithStop(0, PoseSixStop);
}

// The resting mouth of a pose, halting on one it does not have.
TeacherLayer restingLayer(int32_t pose, int32_t rest) {
  if (pose >= 0 && pose < TalkingPoseCount) {
    // Poses 0 to 4 halt with 7008 + pose on a rest outside 0..MouthCount-1.
    if (rest < 0 || rest >= MouthCount) haltWithStop(0, FirstRestingMouthStop + pose);
    return poseLayer(mouthSlot(pose, rest), MouthDepth);
  }
  // Poses 6 and 7.
  if (rest == OverlayRest) return poseLayer(RestOverlaySlot, MouthDepth);
  // Any pose other than 6 that reaches here halts with PoseSevenStop.
  if (rest < 0 || rest >= MouthCount) haltWithStop(0, pose == 6 ? PoseSixStop : PoseSevenStop);
  return poseLayer(mouthSlot(BorrowedMouthPose, rest), MouthDepth);
}

TeacherLayer talkingLayer(int32_t pose, int32_t phase) {
  // Poses that have no mouths of their own talk with pose 1's mouths, matching restingLayer.
  const int32_t mouthPose = pose < TalkingPoseCount ? pose : BorrowedMouthPose;
  return poseLayer(mouthSlot(mouthPose, talkingMouth(phase)), MouthDepth);
}

TeacherLayer bodyLayer(int32_t pose) {
  // Poses 6 and 7 have their own body slots at depth -4; the others use their block's body at -3.
  if (pose == 6) return poseLayer(PoseSixBodySlot, ExtraBodyDepth);
  if (pose == 7) return poseLayer(PoseSevenBodySlot, ExtraBodyDepth);
  return poseLayer(bodySlot(pose), TalkingBodyDepth);
}

// Pose 5 has no mouth: its body is drawn where the mouth would be, and only with rest 4.
TeacherLayers poseFiveLayers(int32_t rest) {
  // Pose 5's first layer is empty and its body takes the mouth layer, at mouth depth.
  if (rest != PoseFiveRest) haltWithStop(0, PoseFiveRestStop);
  return {NoLayer, poseLayer(PoseFiveBodySlot, MouthDepth)};
}

const PictureRow& pictureRowOf(int32_t picture) {
  for (const PictureRow& row : PictureRows) {
    if (picture >= row.first && picture <= row.last) return row;
  }
  haltWithStop(0, TeacherPictureStop);
}
}  // namespace

// A negative phase leaves a negative remainder in C++, so TalkCycleFrames is added back: phase -1
// gives the last entry.
int32_t talkingMouth(int32_t phase) {
  const int32_t p = phase % TalkCycleFrames;
  return TalkingMouths[p < 0 ? p + TalkCycleFrames : p];
}

TeacherLayers talkingCyclesLayers(int32_t pose, int32_t frame, int32_t talkEnd, int32_t rest) {
  // Any pose below TeacherPoseCount passes here, while talkingIntervalsLayers halts on every pose
  // above 5.
  if (pose < 0 || pose >= TeacherPoseCount) haltUnknownFigure(pose);
  if (pose == 5) return poseFiveLayers(rest);
  const TeacherLayer mouth = frame < talkEnd ? talkingLayer(pose, frame % TalkCycleFrames) : restingLayer(pose, rest);
  return {bodyLayer(pose), mouth};
}

TeacherLayers talkingIntervalsLayers(int32_t pose, int32_t frame, int32_t talkEnd1, int32_t rest1, int32_t talkStart2,
                                     int32_t talkEnd2, int32_t rest2, int32_t talkStart3, int32_t talkEnd3,
                                     int32_t rest3) {
  if (pose < 0 || pose > 5) haltUnknownFigure(pose);
  if (pose == 5) return poseFiveLayers(rest1);
  TeacherLayer mouth;
  // Example, the row 66..173 (70, 75, 98): picture 100 is frame 34 and talks. Picture 141 is frame
  // 75, where the second interval restarts at phase 0. Picture 170 is frame 104, past 98, and
  // since talkStart3 is 0 it shows rest3.
  if (frame < talkEnd1) {
    mouth = talkingLayer(pose, frame % TalkCycleFrames);
  } else if (frame < talkStart2) {
    mouth = restingLayer(pose, rest1);
  } else if (frame < talkEnd2) {
    mouth = talkingLayer(pose, (frame - talkStart2) % TalkCycleFrames);
  } else if (frame < talkStart3) {
    mouth = restingLayer(pose, rest2);
  } else if (frame < talkEnd3) {
    mouth = talkingLayer(pose, (frame - talkStart3) % TalkCycleFrames);
  } else {
    mouth = restingLayer(pose, rest3);
  }
  return {bodyLayer(pose), mouth};
}

TeacherLayers pictureLayers(int32_t picture) {
  const PictureRow& row = pictureRowOf(picture);
  const int32_t frame = picture - row.origin;
  switch (row.kind) {
    case PictureKind::Stills:
      // The still index is pose + frame: picture 4 gives still 0 and picture 48 gives still 44.
      return {{TeacherSet::Stills, row.pose + frame, StillDepth}, NoLayer};
    case PictureKind::SameStill:
      // Every picture from 49 to 53 shows still 45.
      return {{TeacherSet::Stills, row.pose, StillDepth}, NoLayer};
    case PictureKind::One:
      return talkingCyclesLayers(row.pose, frame, row.talkEnd1, RestingMouth);
    case PictureKind::Three:
      return talkingIntervalsLayers(row.pose, frame, row.talkEnd1, RestingMouth, row.talkStart2, row.talkEnd2,
                                    RestingMouth, 0, 0, RestingMouth);
    default:
      // A row kind outside the four halts with StepKindStop.
      haltWithStop(0, StepKindStop);
  }
}

void drawZibboPicture(int32_t x, int32_t y, int32_t picture) { IntroPaint->teacher(x, y, pictureLayers(picture)); }
