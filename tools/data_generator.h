// The whole data folder: folders, image packs, sound files and lessons, written in parallel and
// byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <string>

// Writes the data folder at dataFolder (created when missing; files already there are overwritten).
// threadCount 0 takes every thread of the machine.
void generateDataFolder(const std::string& dataFolder, int32_t threadCount);
