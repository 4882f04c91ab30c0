// How the generator tells what it is doing while it works (15-35 s on a small machine): a line when a
// stage starts, with the count of its jobs, and a line when it ends, with its time; on a terminal a bar
// between the two fills as the jobs finish. Silent until reportProgressTo is called (tests, benchmarks).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Where the account goes; terminal draws the bar (redrawn in place) between the stage lines.
void reportProgressTo(FILE* out, bool terminal);
void reportLine(const std::string& line);

void startStage(const std::string& title, int64_t jobs);
// One job of the stage is done; safe on any thread.
void finishJob();
void finishStage();
