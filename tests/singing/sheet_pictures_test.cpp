// The generated notation pictures where the song sheet and the grand staff put them: the key signature's
// accidentals between the clef and the time signature in every key, and an accidental before its note's head
// at both places' offsets. A pixel counts as ink where the program's alpha cut keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "notation/lesson_loading.h"
#include "shell/media/pack_contents.h"
#include "singing/sheet_geometry.h"
#include "tools/picture_kit.h"
#include "tools/pictures.h"

namespace {

// The sheet draws pictures in colour alpha 0.4 and cuts at 0.1: a texel shows from alpha 0.25 up.
constexpr int32_t InkAlpha = 64;
constexpr int32_t TimeSignatureBeforeNotes = 60;  // the time signature stands this far before the notes
constexpr int32_t KeyCount = 15;

// The ink columns of a picture drawn at window x0 (stretched to drawnWidth), within its rows from..to
// (counted from the picture's top).
struct Columns {
  double left = 1e9, right = -1e9;
};
Columns inkColumns(const RgbaImage& image, double x0, double drawnWidth, int32_t fromRow = 0, int32_t toRow = 100000) {
  Columns c;
  const double scale = drawnWidth / image.width;
  for (int32_t y = std::max(fromRow, 0); y <= std::min(toRow, image.height - 1); ++y) {
    for (int32_t x = 0; x < image.width; ++x) {
      if (image.pixels[(static_cast<size_t>(y) * image.width + x) * RgbaBytesPerPixel + 3] <= InkAlpha) continue;
      c.left = std::min(c.left, x0 + x * scale);
      c.right = std::max(c.right, x0 + (x + 1) * scale);
    }
  }
  return c;
}

RgbaImage notationPicture(int32_t entry, int32_t width, int32_t height) {
  return drawNotationPicture(entry, width, height);
}

TEST(SheetPictures, KeySignaturesLeaveRoomForTheTimeSignatureInEveryKey) {
  openPictureFonts();
  const RgbaImage clef = notationPicture(0, 86, 144);
  const Columns clefInk = inkColumns(clef, 20.0, 90.0);
  struct Meter {
    int32_t beats, unit;
  };
  constexpr Meter Meters[] = {{4, 4}, {3, 4}, {6, 8}, {12, 8}};
  for (int32_t key = 1; key < KeyCount; ++key) {
    SCOPED_TRACE(key);
    const SheetPicturePlace place = keySignaturePlace(key);
    ASSERT_NE(place.picture, NoSheetPicture);
    const Columns keyInk = inkColumns(notationPicture(place.picture, 95, 115), place.x, 95.0);
    ASSERT_LT(keyInk.left, keyInk.right) << "the key shows its accidentals";
    EXPECT_LT(clefInk.right, keyInk.left) << "the clef and the key";
    const int32_t notesX = staffNoteStartXOf(key);
    for (const Meter& m : Meters) {
      SCOPED_TRACE(m.beats * 100 + m.unit);
      const int32_t picture = timeSignaturePicture(m.beats, m.unit);
      const Columns timeInk = inkColumns(notationPicture(picture, 60, 140), notesX - TimeSignatureBeforeNotes, 60.0);
      EXPECT_LT(keyInk.right + 1.0, timeInk.left) << "the key and the time signature";
      EXPECT_LE(timeInk.right, notesX + 2.0) << "the time signature and the first note";
    }
  }
}

// A note at x, head middle y: its picture spans x - 2 .. x + 48 and y - 34 .. y + 33; both places hang an
// accidental 20 x 28 over y - 33 .. y - 5, the sheet from x - 7, the grand staff from x - 15.
TEST(SheetPictures, AnAccidentalEndsBeforeItsNoteHeadOnTheSheetAndOnTheGrandStaff) {
  openPictureFonts();
  constexpr int32_t NoteDx = -2, SheetAccidentalDx = -7, StaffAccidentalDx = -15;
  // The accidental's rows in the note picture, counted from its top (y + 33).
  constexpr int32_t FirstSharedRow = 33 + 5, LastSharedRow = 33 + 33;
  for (int32_t accidental = 44; accidental <= 52; ++accidental) {
    const RgbaImage mark = notationPicture(accidental, 20, 28);
    for (int32_t note : {73, 79, 85}) {  // quarter, half and whole heads
      SCOPED_TRACE(accidental * 1000 + note);
      const Columns head = inkColumns(notationPicture(note, 50, 67), NoteDx, 50.0, FirstSharedRow, LastSharedRow);
      for (int32_t dx : {SheetAccidentalDx, StaffAccidentalDx}) {
        const Columns sign = inkColumns(mark, dx, 20.0);
        ASSERT_LT(sign.left, sign.right);
        EXPECT_LT(sign.right, head.left) << "the accidental drawn " << dx << " from the note";
      }
    }
  }
}

}  // namespace
