// The sweep over random views: turns, orbits and zooms over their whole range, every flag on,
// each frame drained, with the longest frame's exact view for a replay.
#pragma once

#include "timing_summary.h"

#include "scene/scene.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Application;

// What a frame shows: the planet's turn and the camera's eye and up (the camera looks at the origin).
struct SweepView {
    float angle = 0.0f;
    glm::vec3 eye{0.0f};
    glm::vec3 up{0.0f};
};

// The view as exact hexadecimal floats, "angle,eye.x,eye.y,eye.z,up.x,up.y,up.z", and back.
// Throws a text failure for text that is not seven numbers.
std::string viewText(const SweepView& view);
SweepView parseView(const std::string& text);

struct SweepResult {
    TimingSummary frames;
    int framesOverHalfASecond = 0;
    SweepView longestView;
};

// Draws frames random views, chosen by seed: a turn in [0, 360), an eye in any direction at a
// distance from 1.5 to 26 (evenly in its logarithm), an up across it. Each frame is the scene's
// render, drained with glFinish, timed on the wall clock. Every flag goes on for the sweep.
SweepResult sweepViews(Application& app, int frames, unsigned seed);

// Draws the view frames times, drained, and returns the timings; a hook, if given, is told of
// each pass.
TimingSummary replayView(Application& app, const SweepView& view, int frames, const PassHook& hook = nullptr);

// A fixed view at the nearest zoom, with the place it shows.
struct NearestView {
    std::string name;
    std::string place;
    SweepView view;
};

// The eye 1.5 planet radii from the centre over four places, north up, the planet turned so that
// the fixed sun (a direction, as the shaders take it) lights each as named: the Alps in the
// afternoon, the sun's glint on the Arabian Sea seen from its mirror direction, the Amazon and
// Greenland at noon.
std::vector<NearestView> nearestViews(const glm::vec3& sunPosition);
