// The loading songs' files.
#include "users/screens/loading_songs.h"

#include <iterator>

#include "shell/halt.h"

namespace {
// File names indexed by loading song number 0..4; loadingSongName hands them out by this order.
constexpr const char* LoadingSongNames[] = {
    "MyBonnieTrumpet.ogg",  // 0
    "MyBonnieGuitar.ogg",   // 1
    "MyBonniePiano.ogg",    // 2
    "MyBonnieOrgan.ogg",    // 3
    "MyBonnieViolin.ogg",   // 4
};
static_assert(std::size(LoadingSongNames) == LoadingSongCount);
}  // namespace

const char* loadingSongName(int32_t song) {
  // A number outside 0..LoadingSongCount-1 halts with the number as the stop's value instead of
  // indexing past the table.
  if (song < 0 || song >= LoadingSongCount) haltWithStop(song, LoadingSongFileStop);
  return LoadingSongNames[song];
}
