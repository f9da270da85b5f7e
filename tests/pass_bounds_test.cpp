// The rectangles the full-screen passes are cut to, checked against brute force: every pixel
// the planet, a stretched picture or a blur could colour lies inside.
#include "scene/pass_bounds.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool contains(const PixelRect& rect, int x, int y)
{
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

struct CameraCase {
    std::string name;
    glm::vec3 eye;
    glm::vec3 center;
};

// The camera as configured, at its nearest zoom, far away, and turned so that the planet lies at
// the edge of the picture or partly outside it.
const CameraCase cameraCases[] = {
    {"configured", {3.01f, 1.53f, -0.91f}, {0.0f, 0.0f, 0.0f}},
    {"nearest", {1.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    {"far", {0.0f, 5.0f, 25.0f}, {0.0f, 0.0f, 0.0f}},
    {"at the edge", {0.0f, 0.0f, 4.0f}, {1.9f, 0.7f, 0.0f}},
    {"partly outside", {0.0f, 0.0f, 3.0f}, {1.6f, -1.1f, 0.0f}},
};

TEST(PassBounds, TheSphereRectangleHoldsEveryProjectedPointOfThePlanetAndLittleMore)
{
    const int width = 480;
    const int height = 270;
    const glm::mat4 projection = glm::perspective(45.0f * 0.017453292f, 16.0f / 9.0f, 0.1f, 30.0f);
    for (const CameraCase& camera : cameraCases) {
        SCOPED_TRACE(camera.name);
        const glm::mat4 model = glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::mat4 modelView = glm::lookAt(camera.eye, camera.center, glm::vec3(0.0f, 1.0f, 0.0f)) * model;
        const PixelRect bounds = sphereBounds(modelView, projection, width, height);

        int x0 = width;
        int x1 = -1;
        int y0 = height;
        int y1 = -1;
        for (int i = 0; i <= 200; ++i) {
            for (int j = 0; j < 400; ++j) {
                const float polar = 3.14159265f * static_cast<float>(i) / 200.0f;
                const float azimuth = 6.2831853f * static_cast<float>(j) / 400.0f;
                const glm::vec4 point(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                    std::sin(polar) * std::sin(azimuth), 1.0f);
                const glm::vec4 clip = projection * modelView * point;
                const float px = (clip.x / clip.w + 1.0f) * 0.5f * width;
                const float py = (clip.y / clip.w + 1.0f) * 0.5f * height;
                const int x = static_cast<int>(std::floor(px));
                const int y = static_cast<int>(std::floor(py));
                if (x < 0 || x >= width || y < 0 || y >= height) {
                    continue;
                }
                EXPECT_TRUE(contains(bounds, x, y)) << x << ", " << y;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        ASSERT_GE(x1, 0);
        // Tight to a few pixels, wherever the picture's edge does not cut the planet.
        EXPECT_LE(x0 - bounds.x, 3);
        EXPECT_LE(bounds.x + bounds.width - 1 - x1, 3);
        EXPECT_LE(y0 - bounds.y, 3);
        EXPECT_LE(bounds.y + bounds.height - 1 - y1, 3);
    }
}

TEST(PassBounds, ASphereAtTheNearPlaneOrAroundTheEyeCoversTheWholePicture)
{
    const glm::mat4 projection = glm::perspective(45.0f * 0.017453292f, 16.0f / 9.0f, 0.1f, 30.0f);
    for (float distance : {1.05f, 0.5f}) {
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 0.0f, distance), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const PixelRect bounds = sphereBounds(view, projection, 480, 270);
        EXPECT_EQ(bounds.x, 0);
        EXPECT_EQ(bounds.y, 0);
        EXPECT_EQ(bounds.width, 480);
        EXPECT_EQ(bounds.height, 270);
    }
}

TEST(PassBounds, MatricesThatWentWrongGiveARectangleWithinThePicture)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const glm::mat4 projection = glm::perspective(45.0f * 0.017453292f, 16.0f / 9.0f, 0.1f, 30.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    struct Case {
        const char* name;
        glm::mat4 modelView;
        glm::mat4 projection;
        bool whole;
    };
    const Case cases[] = {
        {"a model that is not a number", view * glm::mat4(nan), projection, true},
        {"an infinite model", view * glm::scale(glm::mat4(1.0f), glm::vec3(infinity)), projection, true},
        {"a projection that is not a number", view, glm::mat4(nan), true},
        // Finite, but its edges lie some 1e14 pictures to the side, past what an int holds in pixels.
        {"a planet far off to the side", glm::translate(view, glm::vec3(1e15f, 0.0f, 0.0f)), projection, false},
    };
    for (const Case& c : cases) {
        const PixelRect bounds = sphereBounds(c.modelView, c.projection, 480, 270);
        EXPECT_GE(bounds.x, 0) << c.name;
        EXPECT_GE(bounds.y, 0) << c.name;
        EXPECT_LE(bounds.x + bounds.width, 480) << c.name;
        EXPECT_LE(bounds.y + bounds.height, 270) << c.name;
        if (c.whole) {
            EXPECT_EQ(bounds.width, 480) << c.name << ": without bounds the passes are not cut";
            EXPECT_EQ(bounds.height, 270) << c.name;
        } else {
            EXPECT_EQ(bounds.width, 0) << c.name;
        }
    }
}

TEST(PassBounds, GrowingPastAnEdgeTakesTheWholeAxisBecauseTheFilterWrapsThere)
{
    const PixelRect inside = grownWithin(PixelRect{10, 20, 30, 40}, 5, 8, 100, 100);
    EXPECT_EQ(inside.x, 5);
    EXPECT_EQ(inside.y, 12);
    EXPECT_EQ(inside.width, 40);
    EXPECT_EQ(inside.height, 56);

    const PixelRect pastLeft = grownWithin(PixelRect{3, 20, 30, 40}, 5, 0, 100, 100);
    EXPECT_EQ(pastLeft.x, 0);
    EXPECT_EQ(pastLeft.width, 100);
    EXPECT_EQ(pastLeft.y, 20);
    EXPECT_EQ(pastLeft.height, 40);

    const PixelRect pastTop = grownWithin(PixelRect{10, 60, 30, 38}, 0, 3, 100, 100);
    EXPECT_EQ(pastTop.y, 0);
    EXPECT_EQ(pastTop.height, 100);

    const PixelRect empty = grownWithin(PixelRect{}, 5, 5, 100, 100);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

// Brute force: each viewport pixel's linear sample of the stretched picture reads the two texels
// on either side of its centre on each axis; if any of them lies in the rectangle, the pixel must
// be inside the bounds, and the bounds reach little beyond the pixels so coloured.
TEST(PassBounds, AStretchedPictureColoursNoPixelOutsideItsBoundsAndTheyHoldLittleMore)
{
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
        PixelRect texels;
    };
    const Case cases[] = {
        {480, 270, 1920, 1080, {200, 100, 60, 50}},
        {320, 180, 1280, 720, {0, 0, 40, 30}},
        {960, 540, 3840, 2160, {900, 500, 60, 40}},
        {1920, 1080, 1280, 720, {40, 110, 560, 860}},
        {1920, 1080, 3840, 2160, {40, 110, 560, 860}},
        {341, 192, 1366, 768, {100, 50, 7, 9}},
    };
    for (const Case& c : cases) {
        const PixelRect bounds = stretchedBounds(c.texels, c.fromWidth, c.fromHeight, c.toWidth, c.toHeight);
        const auto touches = [](int pixel, int from, int to, int first, int count) {
            const double t = (pixel + 0.5) * from / to - 0.5;
            const int low = static_cast<int>(std::floor(t));
            // The pictures repeat at their edges, so the texels before the first and after the
            // last are those of the opposite side.
            const auto inside = [&](int texel) {
                const int wrapped = (texel % from + from) % from;
                return wrapped >= first && wrapped < first + count;
            };
            return inside(low) || inside(low + 1);
        };
        int missed = 0;
        int x0 = c.toWidth;
        int x1 = -1;
        int y0 = c.toHeight;
        int y1 = -1;
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                const bool coloured = touches(x, c.fromWidth, c.toWidth, c.texels.x, c.texels.width) &&
                    touches(y, c.fromHeight, c.toHeight, c.texels.y, c.texels.height);
                missed += coloured && !contains(bounds, x, y);
                if (coloured) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        const std::string name = std::to_string(c.fromWidth) + " x " + std::to_string(c.fromHeight) + " onto " +
            std::to_string(c.toWidth) + " x " + std::to_string(c.toHeight);
        EXPECT_EQ(missed, 0) << name;
        ASSERT_GE(x1, 0) << name;
        // Tight to the texel added on every side, in pixels, and two pixels of rounding and margin.
        const int slackX = (c.toWidth + c.fromWidth - 1) / c.fromWidth + 2;
        const int slackY = (c.toHeight + c.fromHeight - 1) / c.fromHeight + 2;
        EXPECT_LE(x0 - bounds.x, slackX) << name;
        EXPECT_LE(bounds.x + bounds.width - 1 - x1, slackX) << name;
        EXPECT_LE(y0 - bounds.y, slackY) << name;
        EXPECT_LE(bounds.y + bounds.height - 1 - y1, slackY) << name;
    }
}

TEST(PassBounds, OpaqueBoundsFindTheTexelsWithAlpha)
{
    std::vector<std::uint8_t> pixels(8 * 6 * 4, 0);
    EXPECT_EQ(opaqueBounds(pixels, 8, 6).width, 0);
    // Two texels: (2, 1) barely visible and (5, 4) opaque.
    pixels[(1 * 8 + 2) * 4 + 3] = 1;
    pixels[(4 * 8 + 5) * 4 + 3] = 255;
    const PixelRect bounds = opaqueBounds(pixels, 8, 6);
    EXPECT_EQ(bounds.x, 2);
    EXPECT_EQ(bounds.y, 1);
    EXPECT_EQ(bounds.width, 4);
    EXPECT_EQ(bounds.height, 4);
}

} // namespace
