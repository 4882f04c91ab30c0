// The singer standing at the now line of the song sheet, and the count-off's picture sequence with the beat.
#include <algorithm>
#include <string>

#include "notation/song_model.h"
#include "platform/rounding.h"
#include "shell/globals.h"
#include "shell/ui/text_drawing.h"
#include "singing/replay_options.h"
#include "singing/replay_screen_state.h"
#include "singing/replay_sheet.h"
#include "singing/replay_state.h"
#include "singing/sheet_layers.h"

namespace {
constexpr double SingerWidth = 190.0, SingerHeight = 210.0, SingerY = 90.0;
constexpr int32_t SingerPastNowLine = 22;  // the figure's right edge lies this far right of the now line
constexpr SheetColour BeatColour = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr double BeatDx = -95.0, BeatY = 280.0;

void drawSingerPicture(int32_t picture, double x) {
  beginSheetPictures();
  sheetPictureQuad(singerTexture(picture), x, SingerY, SingerWidth, SingerHeight, SheetFrontZ);
  endSheetPictures(KeepCullingAndAlphaTest);
}
}  // namespace

// A tied continuation or a rest is never kicked; with the kick off the figure only rests or sings.
void drawSingerFigure() {
  if (ReplayDisplaySwitches[TeacherFigureSwitch] == 0) return;
  const int32_t next = std::clamp(NextMelodyNote, 0, SongNoteCount);
  const SongNote& last = SongNotes[next > 0 ? next - 1 : 0];
  const SongNote& coming = SongNotes[next];
  const bool comingKicks = RhythmKick != 0 && coming.letter != RestLetter &&
                           (coming.tieMark == NoTie || coming.tieMark == TieStarts);
  const int32_t pose = singerPoseOf(last.letter == RestLetter, comingKicks, CaptureClock,
                                    scheduledTimeOf(coming, SongTimeOffset));
  const SheetAxis axis = currentSheetAxis();
  const int32_t nowX = platform::roundHalfEven32((static_cast<double>(last.barSpacing) + CaptureClock - axis.spacedStart) *
                                                 axis.speed);
  drawSingerPicture(singerPicture(pose, singerPhaseOf(BlockCounter)),
                    StaffNoteStartX - SingerWidth + SingerPastNowLine + nowX);
}

void drawCountOffAnimation(int32_t frame) {
  drawSingerPicture(countOffPicture(frame), StaffNoteStartX - SingerWidth);
  setSheetColour(BeatColour);
  drawLargeText(ReplayFont, std::to_string(CountOffBeat), StaffNoteStartX + BeatDx, BeatY);
}
