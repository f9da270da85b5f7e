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

// Radians in one degree: multiplying by it gives radians, dividing by it gives degrees.
constexpr float degree = 0.017453292f;

// The flags stay on afterwards, so a caller that needs other settings has to put them back itself.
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
double drawDrained(Application& app, const SweepView& view, const PassHook& hook = nullptr)
{
    app.earth.angle = view.angle;
    // Zero elapsed time, so the angle just set is not moved on by a frame's worth of rotation.
    app.earth.update(0.0f);
    app.camera.eye = view.eye;
    app.camera.up = view.up;
    app.camera.view = glm::lookAt(app.camera.eye, app.camera.center, app.camera.up);
    // The clock starts once the view is in place, and stops only after glFinish, so the GPU's work
    // counts. That same drain leaves nothing queued to be charged to the next call.
    const Clock::time_point start = Clock::now();
    app.render(app.graphics, hook);
    glFinish();
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    return elapsed.count();
}

} // namespace

std::string viewText(const SweepView& view)
{
    char text[256];
    // Hexadecimal floats keep every bit, so parseView gets back exactly the view that was drawn.
    // The order of the seven numbers must match the one read there.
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
        // For an empty item strtof stops at the terminator at once, which would look like a full
        // parse, hence the separate test.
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
    // The views depend on the seed and on the order of the draws below: adding or moving a draw
    // changes every view after it.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    // Three normal draws, normalised, favour no direction. Very short vectors are drawn again,
    // since normalising them would be inexact or divide by zero.
    const auto direction = [&] {
        glm::vec3 d(0.0f);
        while (glm::length(d) < 1e-3f) {
            d = glm::vec3(normal(random), normal(random), normal(random));
        }
        return glm::normalize(d);
    };

    SweepResult result;
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(frames));
    // Below any real time, so the first frame always sets longestView.
    double longest = -1.0;
    for (int i = 0; i < frames; ++i) {
        SweepView view;
        view.angle = 360.0f * unit(random);
        // Keeps the angle in 0 to 360 with 360 left out, even if rounding brings the draw up to 1.
        if (view.angle >= 360.0f) {
            view.angle = 0.0f;
        }
        const glm::vec3 towardsEye = direction();
        // The distance is spread evenly in its logarithm from 1.5 to 26: a draw of 0 gives 1.5,
        // 0.5 gives about 6.2 and 1 gives 26. Near views therefore come up as often as far ones in
        // proportion.
        view.eye = towardsEye * 1.5f * std::pow(26.0f / 1.5f, unit(random));
        glm::vec3 across(0.0f);
        // A second direction almost parallel to the first gives a cross product near zero, so
        // another is drawn.
        while (glm::length(across) < 1e-3f) {
            across = glm::cross(towardsEye, direction());
        }
        // Square to the line from the origin to the eye, with a random roll about it.
        view.up = glm::normalize(glm::cross(glm::normalize(across), towardsEye));

        const double milliseconds = drawDrained(app, view);
        samples.push_back(milliseconds);
        if (milliseconds > 500.0) {
            ++result.framesOverHalfASecond;
        }
        if (milliseconds > longest) {
            longest = milliseconds;
            result.longestView = view;
        }
    }
    result.frames = summarise(samples);
    return result;
}

TimingSummary replayView(Application& app, const SweepView& view, int frames, const PassHook& hook)
{
    // The same flags as in the sweep, so that a replayed view draws what the sweep timed.
    allFlagsOn(app);
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(drawDrained(app, view, hook));
    }
    return summarise(samples);
}

std::vector<NearestView> nearestViews(const glm::vec3& sunPosition)
{
    const glm::vec3 sun = glm::normalize(sunPosition);
    // The planet's turn adds to every place's longitude (0 on +X, growing towards -Z): a place
    // has its noon at the turn that brings it under the sun's longitude.
    const float sunLongitude = std::atan2(-sun.z, sun.x) / degree;
    const auto over = [&](float longitude, float latitude, float sunEast, bool glint) {
        SweepView view;
        // Adding 720 keeps the sum positive, as fmod keeps the sign of its input. With the sun at
        // longitude 0, the Alps at 10 and 30 past noon give 740, so a turn of 20, which puts the
        // place at 30.
        view.angle = std::fmod(sunLongitude - longitude + sunEast + 720.0f, 360.0f);
        const float turned = (longitude + view.angle) * degree;
        const glm::vec3 place(std::cos(latitude * degree) * std::cos(turned), std::sin(latitude * degree),
            -std::cos(latitude * degree) * std::sin(turned));
        view.eye = 1.5f * place;
        if (glint) {
            // On the sun's ray mirrored in the ground, 1.5 from the centre: |place + t m| = 1.5.
            const float c = glm::dot(place, sun);
            // The mirrored ray m has length 1 and place . m = c, so 1 + 2tc + t * t = 2.25 and t =
            // sqrt(c * c + 1.25) - c. With the sun overhead c is 1 and t is 0.5, straight above
            // the place.
            view.eye = place + (std::sqrt(c * c + 1.25f) - c) * (2.0f * c * place - sun);
        }
        // The part of +Y square to the eye's direction, so north is up. It has no answer for an
        // eye on the Y axis, where the inner cross product is zero.
        view.up = glm::normalize(glm::cross(glm::cross(view.eye, glm::vec3(0.0f, 1.0f, 0.0f)), view.eye));
        return view;
    };
    // East and north are positive, so 60 W is -60 and 3 S is -3.
    return {{"Alps", "46.5 N 10 E, 30 degrees of turn past noon", over(10.0f, 46.5f, 30.0f, false)},
        {"Arabian Sea", "the glint at 15 N 65 E, noon", over(65.0f, 15.0f, 0.0f, true)},
        {"Amazon", "3 S 60 W, noon", over(-60.0f, -3.0f, 0.0f, false)},
        {"Greenland", "72 N 40 W, noon", over(-40.0f, 72.0f, 0.0f, false)}};
}
