// Timing of the frame's passes one by one through the scene's pass hook: each pass in an OpenGL
// timer query, or drained with glFinish and timed on the clock.
#pragma once

#include "scene/scene.h"

#include <GL/glew.h>

#include <array>
#include <chrono>
#include <vector>

// The name a pass has in the report.
const char* passName(Pass pass);

class PassTimer {
public:
    // timerQueries: GL_TIME_ELAPSED per pass; otherwise glFinish before and after each pass and
    // the wall clock between. The present pass is always timed on the clock, since no query can
    // hold the buffer swap.
    explicit PassTimer(bool timerQueries);

    // The hook for Scene::render: begin and end around every pass that runs. The present pass
    // ends the frame: its end adds the time of every pass that ran to its samples.
    PassHook hook();
    void begin(Pass pass);
    void end(Pass pass);

    const bool timerQueries;
    // Milliseconds per frame for each pass, in frame order; a pass that did not run adds nothing.
    std::array<std::vector<double>, passCount> samples;

private:
    void collect();

    std::array<GLuint, passCount> queries{};
    std::array<bool, passCount> ran{};
    std::array<double, passCount> clockTimes{};
    std::chrono::steady_clock::time_point started;
};
