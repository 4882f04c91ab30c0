// The loading songs that the initialisation plays one of, which the data generator renders.
#pragma once

#include <cstdint>

inline constexpr int32_t LoadingSongCount = 5;
inline constexpr int32_t LoadingSongFileStop = 5254;  // a loading song outside 0..4

// Pure: the file name of loading song 0..4.
const char* loadingSongName(int32_t song);
