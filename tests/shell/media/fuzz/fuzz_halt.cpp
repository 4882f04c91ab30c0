// The fatal halt for the fuzz targets: instead of ending the process it unwinds to the target, which
// counts a halt as a refused file and goes on with the next input.
#include "fuzz_halt.h"

#include "shell/halt.h"

void haltWithStop(int32_t, int32_t stopNumber) { throw FuzzHalt{stopNumber}; }
void haltWithStopText(int32_t, int32_t stopNumber, std::string_view) { throw FuzzHalt{stopNumber}; }
