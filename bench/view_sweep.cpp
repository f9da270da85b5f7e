// Random views, each drawn and drained, to find the longest frame anywhere in the viewer's range.
#include "view_sweep.h"

#include "app/application.h"

#include <GL/glew.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Overwrites the flags in the scene itself through their addresses, and neither caller restores
// the earlier settings. Both callers run this once, before their first frame.
void allFlagsOn(Scene& scene)
{
    for (bool* flag : {&scene.skyboxVisible, &scene.earthVisible, &scene.glowVisible, &scene.tweakbarVisible,
             &scene.helpVisible, &scene.useSpecular, &scene.useSpecularMap, &scene.useDiffuse, &scene.useCloudMap,
             &scene.useNormalMap, &scene.useDayTexture, &scene.useNightTexture, &scene.useSeaDepthMap,
             &scene.useCloudFlatNormal}) {
        *flag = true;
    }
}

// Shows the view and returns the milliseconds of its frame, drained.
double drawDrained(Application& app, const SweepView& view)
{
    app.earth.angle = view.angle;
    app.earth.update(0.0f);
    app.camera.eye = view.eye;
    app.camera.up = view.up;
    // Assigning eye and up directly bypasses orbit and zoom, which normally rebuild this matrix;
    // without this line the frame would still use the previous view.
    app.camera.view = glm::lookAt(app.camera.eye, app.camera.center, app.camera.up);
    const Clock::time_point start = Clock::now();
    app.render(app.graphics);
    // OpenGL may queue commands and return early, so the clock stops only after glFinish has
    // waited for them; otherwise unfinished work would be charged to the next frame.
    glFinish();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count();
}

} // namespace

std::string viewText(const SweepView& view)
{
    char text[256];
    // Seven values of at most 23 characters plus six commas fit in the buffer. Widening a float to
    // double is exact, so parseView can recover the same value.
    std::snprintf(text, sizeof text, "%a,%a,%a,%a,%a,%a,%a", static_cast<double>(view.angle),
        static_cast<double>(view.eye.x), static_cast<double>(view.eye.y), static_cast<double>(view.eye.z),
        static_cast<double>(view.up.x), static_cast<double>(view.up.y), static_cast<double>(view.up.z));
    return text;
}

SweepView parseView(const std::string& text)
{
    std::vector<float> numbers;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        char* end = nullptr;
        numbers.push_back(std::strtof(item.c_str(), &end));
        // An empty item also leaves end on the terminator, so it needs its own test; "1.5x" stops
        // at the x and is refused.
        if (item.empty() || *end != '\0') {
            throw std::string("Not a number in the view: ") + item;
        }
    }
    if (numbers.size() != 7) {
        throw std::string("A view is seven numbers: angle, eye x, y, z, up x, y, z");
    }
    SweepView view;
    view.angle = numbers[0];
    view.eye = glm::vec3(numbers[1], numbers[2], numbers[3]);
    view.up = glm::vec3(numbers[4], numbers[5], numbers[6]);
    return view;
}

SweepResult sweepViews(Application& app, int frames, unsigned seed)
{
    allFlagsOn(app);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    const auto direction = [&] {
        // Three independent normal values favour no direction. Near-zero vectors are redrawn
        // because normalising them would be unstable.
        glm::vec3 d(0.0f);
        while (glm::length(d) < 1e-3f) {
            d = glm::vec3(normal(random), normal(random), normal(random));
        }
        return glm::normalize(d);
    };

    SweepResult result;
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(frames));
    double longest = -1.0;
    for (int i = 0; i < frames; ++i) {
        SweepView view;
        view.angle = 360.0f * unit(random);
        // Some standard libraries can round a uniform float up to its excluded end; the wrap keeps
        // the angle below 360.
        if (view.angle >= 360.0f) {
            view.angle = 0.0f;
        }
        const glm::vec3 towardsEye = direction();
        // A draw of 0 gives distance 1.5, 0.5 gives about 6.24 and 1 would give 26, the same
        // limits as the camera's zoom.
        view.eye = towardsEye * 1.5f * std::pow(26.0f / 1.5f, unit(random));
        glm::vec3 across(0.0f);
        // A second direction almost parallel to the first gives a cross product near zero, from
        // which no up can be built, so it is drawn again.
        while (glm::length(across) < 1e-3f) {
            across = glm::cross(towardsEye, direction());
        }
        view.up = glm::normalize(glm::cross(glm::normalize(across), towardsEye));

        const double milliseconds = drawDrained(app, view);
        samples.push_back(milliseconds);
        if (milliseconds > 500.0) {
            ++result.framesOverHalfASecond;
        }
        // The start value of -1 lets the first frame set longestView; on a tie the earlier view
        // stays.
        if (milliseconds > longest) {
            longest = milliseconds;
            result.longestView = view;
        }
    }
    result.frames = summarise(samples);
    return result;
}

TimingSummary replayView(Application& app, const SweepView& view, int frames)
{
    allFlagsOn(app);
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(drawDrained(app, view));
    }
    return summarise(samples);
}
