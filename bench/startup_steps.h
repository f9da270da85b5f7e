// The start-up's parts one by one: the programs, the mesh, the glow targets and every picture
// (decode, upload, mipmaps) loaded again with the calls the viewer makes, each drained with
// glFinish and timed on the clock.
#pragma once

#include "app/config.h"
#include "scene/earth.h"

#include <string>
#include <vector>

struct StartupStep {
    std::string name;
    double milliseconds;
};

// Runs after the measured frames: the Earth is given a second mesh and a second set of glow
// targets, and every texture made here is deleted again.
std::vector<StartupStep> timeStartupSteps(const Config& config, Earth& earth, int width, int height);
