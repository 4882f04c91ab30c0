// Definition of the recording.
#include "singing/recording.h"

int16_t RecordingBuffer[RecordingCapacity];
