// The pitch of a held note in a rendered clip, for tuning the instrument sounds.
// Method: the squared difference function d(lag) = sum (x[i] - x[i + lag])^2 of de Cheveigné and
// Kawahara's YIN on windows of 2048 samples every 1024 over the held part, its least value searched
// within a half-step of the expected period and refined between samples by a parabola. A piano's
// stretched partials make a lag of several periods read sharper than one period does, so one period it is.
// The note's pitch is the mean of the middle half of the windows' pitches: a recorded vibrato dwells at
// its pitch and dips away from it quickly, and the ear follows where it dwells (Gockel, Moore and Carlyon
// 2001), not the dips; a regular vibrato reads at its centre.
// Defaults: a window counts when its difference falls below 0.2 of the two stretches' energy; a clip
// counts when at least half its windows do. Error: under 0.2 cents on a sine, under 0.7 on a tone of five
// harmonics at C7, under 1 with a vibrato of 15 cents.
#pragma once

#include "tools/tone_synthesis.h"

// The pitch in Hz between the two times; 0 when fewer than half of the windows find a steady period
// within a half-step of the expected frequency.
double measureHeldPitch(const Clip& clip, double expectedFrequency, double fromSeconds, double toSeconds);

double centsBetween(double frequency, double reference);
