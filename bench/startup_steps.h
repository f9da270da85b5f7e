// The start-up's parts one by one: the programs, the mesh, the glow targets and every picture
// (decode, upload, mipmaps) made again with the functions and calls the viewer's start-up uses,
// each drained with glFinish and timed on the clock.
#pragma once

#include "config/config.h"

#include <string>
#include <vector>

struct StartupStep {
    std::string name;
    double milliseconds;
};

// Runs after the measured frames, on a window of width x height pixels. What it makes is left
// beside the viewer's own objects, which it does not touch; every texture made here is deleted again.
std::vector<StartupStep> timeStartupSteps(const Config& config, int width, int height);
