// pelmora-pitch FILE: one line per block of the take: block, time in ms, frequency in Hz (0 for no pitch), peak.
#include "tools/pitch/pitch_command.h"

int main(int argc, char** argv) { return runPitchCommand(argc, argv, stdout, stderr); }
