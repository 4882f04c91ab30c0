// The singing statistics a sung take adds into its singer's record when the score overview books the run: per
// note, the blocks sung on it and how near its band they were; per note length, how far the following onset
// fell from the beat. The replay's own numbers decide: its block length, its pitch class of a block on the
// band and its loud level.
#pragma once

#include <cstdint>

#include "singing/sung_take.h"
#include "users/store/user_records.h"

// The take's statistics as a run of the exercise type books them: the note statistics for the pitch types
// (Pitch, NoteOk, Song, IntervalFirst, IntervalLast, SingleChordNote), the rhythm statistics for Rhythm
// without Wait til Hit, nothing for the other types.
void bookTakeStatistics(UserRecord& record, const SungTake& take, int32_t exerciseType);

// The note statistics: a note counts from the first block that starts half a block after the replay reached
// it; each block of a note that is no rest counts for its key (3..63), a hit when the replay classed it inside
// the band, and its frequency when it lies within the key's wider band.
void addNoteStatistics(UserRecord& record, const SungTake& take);
// The rhythm statistics: each length from a note's start to the next onset (4, 8, .., 64 ticks) counts the
// following note's sung onset against its written start, in the beat window and within 240 ms; a note with
// more than one loud onset (its tied notes with it) or a loud note after it, and a rest with any loud onset,
// is left out.
void addRhythmStatistics(UserRecord& record, const SungTake& take);
