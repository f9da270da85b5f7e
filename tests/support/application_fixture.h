// The real application on the test display's OpenGL context, for tests that draw the planet and
// read the screen back.
#pragma once

#include "app/application.h"
#include "support/viewer_process.h"

#include <gtest/gtest.h>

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

    const Config config;
    GraphicsContext graphics{config};
    Application app{config, graphics, nullptr};
};
