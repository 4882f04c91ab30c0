// The introduction's own picture packs: which pictures each holds, in pack order and at the sizes the
// introduction reads them (a pack can only be read knowing every picture's size). The data-folder
// generator writes the packs from these tables.
#pragma once

#include <cstdint>
#include <iterator>

#include "shell/media/pack_contents.h"

// --- the teacher's textures (ZibboTextures) -----------------------------------------------------------
inline constexpr int32_t TeacherWidth = 190;
inline constexpr int32_t TeacherHeight = 210;
inline constexpr int32_t TalkingPoseCount = 5;   // poses 0..4: a body and mouths 0..3 each
inline constexpr int32_t MouthCount = 4;          // 0, 1, 2 talk; 3 only rests
inline constexpr int32_t PoseSlotStride = 1 + MouthCount;
inline constexpr int32_t SpareTeacherSlot = TalkingPoseCount * PoseSlotStride;  // 25..28: drawn by nothing
inline constexpr int32_t SpareTeacherCount = 4;
inline constexpr int32_t PoseFiveBodySlot = 29;
inline constexpr int32_t PoseSixBodySlot = 30;    // from "Images14"
inline constexpr int32_t PoseSevenBodySlot = 31;
inline constexpr int32_t RestOverlaySlot = 32;    // resting mouth 5 of poses 6 and 7
inline constexpr int32_t ZibboTextureCount = 33;
inline constexpr int32_t Images0TeacherCount = 30;  // slots 0..29 come from "Images0"
inline constexpr int32_t ZibboStillCount = 46;
inline constexpr int32_t ExtraPoseCount = 3;

// --- "Images0": read one picture per loading frame; 30 of its 48 pictures are the teacher's ---------
// The runs' entries number the pack's pictures: entries 1..30 are ZibboTextures slots 0..29, the others
// (0 and 31..47) are read and drawn by nothing.
inline constexpr PackImageRun Images0Runs[] = {
    {1, 758, 409, 0},    // drawn by nothing
    {30, 190, 210, 1},   // poses 0..4 with their mouths, four spares, the body of pose 5
    {1, 152, 207, 31},   // from here on drawn by nothing
    {1, 87, 130, 32},
    {1, 749, 95, 33},
    {1, 124, 95, 34},
    {1, 350, 414, 35},
    {1, 347, 481, 36},
    {1, 365, 456, 37},
    {1, 482, 286, 38},
    {1, 480, 360, 39},
    {1, 868, 57, 40},
    {1, 217, 436, 41},
    {1, 450, 641, 42},
    {1, 843, 251, 43},
    {1, 668, 555, 44},
    {1, 193, 59, 45},
    {1, 152, 207, 46},
    {1, 85, 82, 47},
};
inline constexpr int32_t Images0PictureCount = 48;
inline constexpr int32_t Images0FirstTeacherPicture = 1;
inline constexpr int32_t Images0FurnitureCount = Images0PictureCount - Images0TeacherCount;  // 18
static_assert(countPackImages(Images0Runs, std::size(Images0Runs)) == Images0PictureCount);

// "Images1": the 46 stills of drawZibboPicture.
inline constexpr PackImageRun Images1Runs[] = {{ZibboStillCount, TeacherWidth, TeacherHeight, 0}};
// "Images14": the bodies of poses 6 and 7, then the overlay.
inline constexpr PackImageRun Images14Runs[] = {{ExtraPoseCount, TeacherWidth, TeacherHeight, PoseSixBodySlot}};
// "Images54": the panel pictures (PanelPictures 0..2): the trainer's title panel, sine waves and laptop
// speakers, overtones and a resonating housing.
inline constexpr int32_t PanelPictureSize = 512;
inline constexpr PackImageRun Images54Runs[] = {{3, PanelPictureSize, PanelPictureSize, 0}};
// "Images50": read in topic 1 and drawn by nothing.
inline constexpr int32_t Images50LargeCount = 14;
inline constexpr PackImageRun Images50Runs[] = {{Images50LargeCount, 1024, 1024, 0}, {1, 256, 256, 14}};
inline constexpr int32_t Images50PictureCount = 15;
static_assert(countPackImages(Images50Runs, std::size(Images50Runs)) == Images50PictureCount);

inline constexpr PackContents Images0Contents = {"Images0", Images0Runs, std::size(Images0Runs), Images0PictureCount};
inline constexpr PackContents Images1Contents = {"Images1", Images1Runs, std::size(Images1Runs), ZibboStillCount};
inline constexpr PackContents Images14Contents = {"Images14", Images14Runs, std::size(Images14Runs), ExtraPoseCount};
inline constexpr PackContents Images54Contents = {"Images54", Images54Runs, std::size(Images54Runs), 3};
inline constexpr PackContents Images50Contents = {"Images50", Images50Runs, std::size(Images50Runs),
                                                  Images50PictureCount};

// The packs only the introduction reads, in the order it reads them ("Images53" and "Images44" are the
// Pelmora Test's, read again into the introduction's own textures).
inline constexpr const PackContents* IntroductionPacks[] = {&Images1Contents, &Images14Contents, &Images0Contents,
                                                            &Images54Contents, &Images50Contents};
