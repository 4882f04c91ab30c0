// Constant tables of the grid: the grid sensitivities with their cents and names, note names and frequencies.
#include "grid/model/grid_tables.h"

#include <iterator>

const int32_t GridSensitivityCents[GridSensitivityTableCount] = {
    0,     // NoGridSensitivity
    1200,  // 1
    600,   // 2
    300,   // 3
    200,   // 4
    100,   // 5
    50,    // 6
    33,    // 7
    25,    // 8
    20,    // 9
    16,    // 10
    12,    // 11
    7,     // 12
    1,     // PassedAll
};
static_assert(std::size(GridSensitivityCents) == GridSensitivityTableCount);

const char* const GridSensitivityNames[GridSensitivityTableCount] = {
    "NoGridSensitivity",
    "Grid1200",
    "Grid600",
    "Grid300",
    "Grid200",
    "Grid100",
    "Grid50",
    "Grid33",
    "Grid25",
    "Grid20",
    "Grid16",
    "Grid12",
    "Grid7",
    "PassedAll",
};
static_assert(std::size(GridSensitivityNames) == GridSensitivityTableCount);

const char* const NoteNameTable[NoteTableCount] = {
    "A1",  // 0
    "A#1", // 1
    "B1",  // 2
    "C2",  // 3
    "C#2", // 4
    "D2",  // 5
    "D#2", // 6
    "E2",  // 7
    "F2",  // 8
    "F#2", // 9
    "G2",  // 10
    "G#2", // 11
    "A2",  // 12
    "A#2", // 13
    "B2",  // 14
    "C3",  // 15
    "C#3", // 16
    "D3",  // 17
    "D#3", // 18
    "E3",  // 19
    "F3",  // 20
    "F#3", // 21
    "G3",  // 22
    "G#3", // 23
    "A3",  // 24
    "A#3", // 25
    "B3",  // 26
    "C4",  // 27
    "C#4", // 28
    "D4",  // 29
    "D#4", // 30
    "E4",  // 31
    "F4",  // 32
    "F#4", // 33
    "G4",  // 34
    "G#4", // 35
    "A4",  // 36
    "A#4", // 37
    "B4",  // 38
    "C5",  // 39
    "C#5", // 40
    "D5",  // 41
    "D#5", // 42
    "E5",  // 43
    "F5",  // 44
    "F#5", // 45
    "G5",  // 46
    "G#5", // 47
    "A5",  // 48
    "A#5", // 49
    "B5",  // 50
    "C6",  // 51
    "C#6", // 52
    "D6",  // 53
    "D#6", // 54
    "E6",  // 55
    "F6",  // 56
    "F#6", // 57
    "G6",  // 58
    "G#6", // 59
    "A6",  // 60
    "A#6", // 61
    "B6",  // 62
    "C7",  // 63
    "C#7", // 64
    "D7",  // 65
    "D#7", // 66
    "E7",  // 67
    "F7",  // 68
    "F#7", // 69
    "G7",  // 70
    "G#7", // 71
    "A7",  // 72
    "A#7", // 73
    "B7",  // 74
};
static_assert(std::size(NoteNameTable) == NoteTableCount);

const double NoteFrequencyTable[NoteTableCount] = {
    55.0,     // 0 A1
    58.2705,  // 1 A#1
    61.7354,  // 2 B1
    65.4064,  // 3 C2
    69.2957,  // 4 C#2
    73.4162,  // 5 D2
    77.7817,  // 6 D#2
    82.4069,  // 7 E2
    87.3071,  // 8 F2
    92.4986,  // 9 F#2
    97.9989,  // 10 G2
    103.826,  // 11 G#2
    110.0,    // 12 A2
    116.541,  // 13 A#2
    123.471,  // 14 B2
    130.813,  // 15 C3
    138.591,  // 16 C#3
    146.832,  // 17 D3
    155.563,  // 18 D#3
    164.814,  // 19 E3
    174.614,  // 20 F3
    184.997,  // 21 F#3
    195.998,  // 22 G3
    207.652,  // 23 G#3
    220.0,    // 24 A3
    233.082,  // 25 A#3
    246.942,  // 26 B3
    261.626,  // 27 C4
    277.183,  // 28 C#4
    293.665,  // 29 D4
    311.127,  // 30 D#4
    329.628,  // 31 E4
    349.228,  // 32 F4
    369.994,  // 33 F#4
    391.995,  // 34 G4
    415.305,  // 35 G#4
    440.0,    // 36 A4
    466.164,  // 37 A#4
    493.883,  // 38 B4
    523.251,  // 39 C5
    554.365,  // 40 C#5
    587.33,   // 41 D5
    622.254,  // 42 D#5
    659.255,  // 43 E5
    698.456,  // 44 F5
    739.989,  // 45 F#5
    783.991,  // 46 G5
    830.609,  // 47 G#5
    880.0,    // 48 A5
    932.328,  // 49 A#5
    987.767,  // 50 B5
    1046.5,   // 51 C6
    1108.73,  // 52 C#6
    1174.66,  // 53 D6
    1244.51,  // 54 D#6
    1318.51,  // 55 E6
    1396.91,  // 56 F6
    1479.98,  // 57 F#6
    1567.98,  // 58 G6
    1661.22,  // 59 G#6
    1760.0,   // 60 A6
    1864.66,  // 61 A#6
    1975.53,  // 62 B6
    2093.0,   // 63 C7
    2217.5,   // 64 C#7
    2349.3,   // 65 D7
    2489.0,   // 66 D#7
    2637.0,   // 67 E7
    2793.8,   // 68 F7
    2960.0,   // 69 F#7
    3136.0,   // 70 G7
    3322.4,   // 71 G#7
    3520.0,   // 72 A7
    3729.3,   // 73 A#7
    3951.1,   // 74 B7
};
static_assert(std::size(NoteFrequencyTable) == NoteTableCount);
