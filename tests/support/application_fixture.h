// The real application on the test display's OpenGL context, for tests that draw the planet and
// read the screen back.
#pragma once

#include "app/application.h"
#include "support/viewer_process.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// A place on the turned planet: longitude 0 on +X growing towards -Z, north on +Y, turned about +Y
// by the Earth's angle (degrees) as its model matrix does.
inline glm::vec3 placeOnPlanet(float longitude, float latitude, float angle)
{
    constexpr float degree = 0.017453292f;
    const glm::vec3 p(std::cos(latitude * degree) * std::cos(longitude * degree), std::sin(latitude * degree),
        -std::cos(latitude * degree) * std::sin(longitude * degree));
    const float a = angle * degree;
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}

class ApplicationFixture : public testing::Test {
protected:
    // The screen once two frames are drawn.
    Screenshot frame()
    {
        app.render(graphics);
        app.render(graphics);
        return takeScreenshot();
    }

    // Holds the planet still at a turn angle, in degrees.
    void holdPlanetAt(float angle)
    {
        app.earth.rotationSpeed = 0.0f;
        app.earth.angle = angle;
        app.earth.update(0.0f);
    }

    // The nearest zoom, looking down at a place with north up and its sun `sunEast` degrees of
    // turn past noon.
    Screenshot lookDown(float longitude, float latitude, float sunEast)
    {
        holdPlanetAt(63.43f - longitude + sunEast);
        const glm::vec3 place = placeOnPlanet(longitude, latitude, app.earth.angle);
        return view(place * 1.5f, place);
    }

    // The screen seen from an eye looking at a centre, north up.
    Screenshot view(glm::vec3 eye, glm::vec3 centre)
    {
        app.camera.eye = eye;
        app.camera.center = centre;
        app.camera.up = glm::normalize(glm::cross(glm::cross(eye, glm::vec3(0.0f, 1.0f, 0.0f)), eye));
        app.camera.view = glm::lookAt(app.camera.eye, app.camera.center, app.camera.up);
        return frame();
    }

    // The screen's colour, 0 to 255 a channel, where a point on the planet's surface lies in a
    // screenshot of the camera's view; nothing where the point is off the screen or on the far side.
    std::optional<glm::vec3> colourAt(const Screenshot& shot, glm::vec3 point) const
    {
        if (glm::dot(point, app.camera.eye - point) <= 0.0f) {
            return std::nullopt;
        }
        const glm::vec4 clip = app.camera.projection * app.camera.view * glm::vec4(point, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(shot.width));
        const int y = static_cast<int>((1.0f - clip.y / clip.w) * 0.5f * static_cast<float>(shot.height));
        if (clip.w <= 0.0f || x < 0 || y < 0 || x >= shot.width || y >= shot.height) {
            return std::nullopt;
        }
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
        return glm::vec3(shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]);
    }

    const Config config;
    GraphicsContext graphics{config};
    Application app{config, graphics, nullptr};
};
