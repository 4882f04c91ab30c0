// Inside the users unit: how the timeline routines change TimeLine. Changes are staged as byte ranges
// and written, all at once and through the journal, by the next saveUsersFile.
#pragma once

#include <cstddef>
#include <cstdint>

// False while createUsersFile builds the tables: TimeLine is then written whole from UserTimelines.
bool timelineIsBacked();
// The bytes of TimeLine at offset as they stand with the changes staged so far.
void readStagedTimeline(uint64_t offset, uint8_t* bytes, size_t size);
// Stages TimeLine's bytes at offset becoming newBytes (they were oldBytes).
void stageTimelineChange(uint64_t offset, const uint8_t* oldBytes, const uint8_t* newBytes, size_t size);
