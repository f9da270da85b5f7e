// Timing of the frame's passes one by one: the scene's frame issued again with the same calls,
// each pass wrapped in an OpenGL timer query, or drained with glFinish and timed on the clock.
#pragma once

#include "app/graphics_context.h"
#include "scene/scene.h"

#include <GL/glew.h>

#include <array>
#include <chrono>
#include <vector>

enum class Pass { clear, shape, blur, sky, planet, glowComposite, help, panel, present };
constexpr int passCount = 9;

// The name a pass has in the report.
const char* passName(Pass pass);

class PassTimer {
public:
    // timerQueries: GL_TIME_ELAPSED per pass; otherwise glFinish before and after each pass and
    // the wall clock between. The present pass is always timed on the clock, since no query can
    // hold the buffer swap.
    explicit PassTimer(bool timerQueries);

    void begin(Pass pass);
    void end(Pass pass);
    // After the frame has been presented: adds the time of every pass that ran to its samples.
    void collect();

    const bool timerQueries;
    // Milliseconds per frame for each pass, in frame order; a pass that did not run adds nothing.
    std::array<std::vector<double>, passCount> samples;

private:
    std::array<GLuint, passCount> queries{};
    std::array<bool, passCount> ran{};
    std::array<double, passCount> clockTimes{};
    std::chrono::steady_clock::time_point started;
};

// Draws the same frame as Scene::render, call for call, with each pass between begin and end.
void renderTimed(Scene& scene, GraphicsContext& graphics, PassTimer& timer);
