// A small pool of worker threads for the generator's independent jobs. Every job writes only its own
// results, so the output does not depend on which thread runs what or in which order they finish.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Runs every task once on up to threadCount threads, taking them in list order; returns when all are done.
void runTasks(const std::vector<std::function<void()>>& tasks, int32_t threadCount);
// The CPUs the generator may run on (at least 1): fewer than the machine has under taskset.
int32_t availableThreads();
