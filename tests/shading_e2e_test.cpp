// The real program with its real pictures: releasing a key changes the screen in the region where
// its effect belongs, and releasing it again brings the picture back.
#include "support/private_x_server.h"
#include "support/viewer_process.h"

#include "camera/camera.h"
#include "config/config.h"

#include <SFML/Graphics/Image.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Mean brightness of a region, the three channels summed. The planet turns while the test
// runs, so the effects are judged by how bright their region is, not pixel by pixel.
double brightness(const Screenshot& shot, ScreenRegion r)
{
    const std::vector<double> mean = shot.mean(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    return mean[0] + mean[1] + mean[2];
}

struct Case {
    const char* key;
    ScreenRegion region;
    double least;
};

const Case cases[] = {
    {"h", {60, 120, 560, 940}, 10.0},    // the help picture's panel
    {"s", {1500, 40, 1880, 240}, 0.2},   // stars in a corner of the sky
    {"e", {760, 340, 1160, 740}, 60.0},  // the planet's disc
    {"d", {700, 300, 900, 780}, 40.0},   // the night side, lit as if by day
    {"g", {1256, 420, 1300, 660}, 3.0},  // the halo beyond the right limb
    {"t", {60, 60, 360, 560}, 10.0},     // the engine panel
};

// The smallest rectangle that holds every pixel with a channel above the threshold, as
// {x0, y0, x1, y1} with x1 and y1 past the last such pixel.
template <typename Channel>
ScreenRegion brightBounds(int width, int height, int channels, const Channel& channel, double threshold)
{
    ScreenRegion bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                if (channel(x, y, c) > threshold) {
                    bounds = {std::min(bounds.x0, x), std::min(bounds.y0, y), std::max(bounds.x1, x + 1),
                        std::max(bounds.y1, y + 1)};
                }
            }
        }
    }
    return bounds;
}

} // namespace

TEST(ShadingE2e, EachKeyChangesItsRegionAndChangesItBack)
{
    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    // The scene is up once the help picture lies over the black start-up frame.
    const ScreenRegion helpPanel = cases[0].region;
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(helpPanel.x0, helpPanel.y0, 200, 200)[2] > 5.0; }, 60s));
    // Without the help picture the panel lies over the bare sky.
    ASSERT_EQ(xdotool("key h"), 0);
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(helpPanel.x0, helpPanel.y0, 200, 200)[2] < 5.0; }, 20s));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const double before = brightness(takeScreenshot(), c.region);
        const auto change = [&] { return std::abs(brightness(takeScreenshot(), c.region) - before); };
        ASSERT_EQ(xdotool(std::string("key ") + c.key), 0);
        EXPECT_TRUE(eventually([&] { return change() > c.least; }, 20s)) << "brightness " << before << " changed by " << change();
        ASSERT_EQ(xdotool(std::string("key ") + c.key), 0);
        EXPECT_TRUE(eventually([&] { return change() < c.least / 2.0; }, 20s));
    }

    ASSERT_EQ(xdotool("key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}

// On a screen of another shape than the help picture's, the picture keeps its proportions: it
// fills the width and leaves bands above and below, and its text lies where the picture, scaled
// alike in both directions and centred, puts it.
TEST(ShadingE2e, TheHelpPictureKeepsItsProportionsOnAScreenOfAnotherShape)
{
    const PrivateXServer server("-screen 0 1280x1024x24");
    const RuntimeCopy runtime;
    // Where the picture is seen over black: its colour weighed by its alpha.
    sf::Image help;
    ASSERT_TRUE(help.loadFromFile(runtime.resource("models/help.png").string()));
    const int pictureWidth = static_cast<int>(help.getSize().x);
    const int pictureHeight = static_cast<int>(help.getSize().y);
    const double threshold = 60.0;
    const ScreenRegion picture = brightBounds(pictureWidth, pictureHeight, 3,
        [&](int x, int y, int c) {
            const sf::Color colour = help.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const double value = c == 0 ? colour.r : c == 1 ? colour.g : colour.b;
            return value * colour.a / 255.0;
        },
        threshold);
    const double scale = 1280.0 / pictureWidth;
    const double band = (1024.0 - pictureHeight * scale) / 2.0;
    const ScreenRegion expected{static_cast<int>(picture.x0 * scale), static_cast<int>(band + picture.y0 * scale),
        static_cast<int>(picture.x1 * scale), static_cast<int>(band + picture.y1 * scale)};

    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    ASSERT_TRUE(eventually([] { return takeScreenshot().mean(60, 300, 200, 200)[2] > 5.0; }, 60s));
    // The sky, the planet and its glow off: the help picture alone over black.
    ASSERT_EQ(xdotool("key s e g"), 0);
    ASSERT_TRUE(eventually([] { return takeScreenshot().mean(700, 0, 580, 1024)[2] < 1.0; }, 20s));
    const Screenshot shot = takeScreenshot();
    const ScreenRegion seen = brightBounds(shot.width, shot.height, 3,
        [&](int x, int y, int c) { return shot.rgb[(static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 3 + c]; },
        threshold);
    EXPECT_NEAR(seen.x0, expected.x0, 4);
    EXPECT_NEAR(seen.y0, expected.y0, 4);
    EXPECT_NEAR(seen.x1, expected.x1, 4);
    EXPECT_NEAR(seen.y1, expected.y1, 4);

    ASSERT_EQ(xdotool("key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}

namespace {

// Where a world point lies on a screen of the camera's size, in pixels from the top left.
glm::dvec2 onScreen(const Camera& camera, glm::vec3 point)
{
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
    return {(clip.x / clip.w + 1.0) * 0.5 * camera.width, (1.0 - clip.y / clip.w) * 0.5 * camera.height};
}

double brightnessAt(const Screenshot& shot, glm::dvec2 p)
{
    const std::size_t i = (static_cast<std::size_t>(p.y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(p.x)) * 3;
    return static_cast<double>(shot.rgb[i]) + shot.rgb[i + 1] + shot.rgb[i + 2];
}

// The view straight down at the North Pole at the nearest zoom: the vertical drag that takes the
// configured eye over the pole, found with the program's own camera (turns about one axis add up,
// so the drag may arrive in any number of moves), and where the pole then lies on screen. The
// planet turns about the pole, so the pole stays where it is.
struct PoleView {
    int drag = 0;
    glm::dvec2 pole;
};

PoleView northPoleView(int width, int height)
{
    const Config config;
    PoleView view;
    double nearest = 1.0;
    for (int dy = -400; dy <= 400; ++dy) {
        Camera trial(config, width, height);
        trial.orbit(0, dy);
        const double off = 1.0 - glm::normalize(trial.eye).y;
        if (off < nearest) {
            nearest = off;
            view.drag = dy;
        }
    }
    Camera camera(config, width, height);
    camera.orbit(0, view.drag);
    for (int step = 0; step < 9; ++step) {
        camera.zoom(1.0f);
    }
    view.pole = onScreen(camera, {0.0f, 1.0f, 0.0f});
    return view;
}

// Drags the running program's eye over the pole, zooms in all the way and lets the frames settle.
void showNorthPole(const Screenshot& size, const PoleView& view)
{
    const int startY = size.height / 2 + std::abs(view.drag) / 2;
    ASSERT_EQ(xdotool("mousemove " + std::to_string(size.width / 2) + " " + std::to_string(startY) + " mousedown 1"), 0);
    for (int moved = 0; moved < std::abs(view.drag);) {
        moved = std::min(moved + 10, std::abs(view.drag));
        const int y = view.drag > 0 ? startY - moved : startY + moved;
        ASSERT_EQ(xdotool("mousemove " + std::to_string(size.width / 2) + " " + std::to_string(y)), 0);
    }
    ASSERT_EQ(xdotool("mouseup 1 click --repeat 9 --delay 60 4"), 0);
    std::this_thread::sleep_for(2s);
}

} // namespace

TEST(ShadingE2e, AStraightDownViewOfTheNorthPoleShowsNoStreaks)
{
    const Screenshot size = takeScreenshot();
    const PoleView view = northPoleView(size.width, size.height);
    const glm::dvec2 pole = view.pole;

    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(60, 120, 200, 200)[2] > 5.0; }, 60s));
    ASSERT_EQ(xdotool("key h"), 0);
    ASSERT_NO_FATAL_FAILURE(showNorthPole(size, view));
    const Screenshot shot = takeScreenshot();

    // On circles round the pole, over the sea out to about 5 degrees of latitude, the steps between
    // samples 3 px apart along each circle, across any streak, against the steps 3 px apart along
    // the radii. The maps' streaks gave 1.73, texels as wide as they are tall 1.22.
    double across = 0.0;
    double along = 0.0;
    for (double radius = 20.0; radius <= 180.0; radius += 10.0) {
        const int samples = static_cast<int>(2.0 * 3.14159265 * radius / 3.0);
        for (int k = 0; k < samples; ++k) {
            const double angle = 2.0 * 3.14159265 * k / samples;
            const double nextAngle = 2.0 * 3.14159265 * (k + 1) / samples;
            const glm::dvec2 p = pole + radius * glm::dvec2(std::cos(angle), std::sin(angle));
            const glm::dvec2 beside = pole + radius * glm::dvec2(std::cos(nextAngle), std::sin(nextAngle));
            const glm::dvec2 outward = pole + (radius + 3.0) * glm::dvec2(std::cos(angle), std::sin(angle));
            across += std::abs(brightnessAt(shot, beside) - brightnessAt(shot, p));
            along += std::abs(brightnessAt(shot, outward) - brightnessAt(shot, p));
        }
    }
    EXPECT_LT(across / along, 1.45) << "steps across the meridians " << across << ", along them " << along << ", pole at " << pole.x << ", " << pole.y << ", drag " << view.drag;

    ASSERT_EQ(xdotool("key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}

TEST(ShadingE2e, TheNorthPoleSeenFromAboveIsUnderPackIce)
{
    // In August the central Arctic is under pack ice, grey-white under the sun 28 degrees high:
    // round the pole, out to about 5 degrees of latitude, the ground reads bright, not navy. The
    // clouds are off, so that only the ground is judged.
    const Screenshot size = takeScreenshot();
    const PoleView view = northPoleView(size.width, size.height);

    const RuntimeCopy runtime;
    ViewerProcess viewer(runtime);
    ASSERT_TRUE(viewer.waitForWindow("", 20s).has_value());
    ASSERT_TRUE(eventually([&] { return takeScreenshot().mean(60, 120, 200, 200)[2] > 5.0; }, 60s));
    ASSERT_EQ(xdotool("key h c"), 0);
    ASSERT_NO_FATAL_FAILURE(showNorthPole(size, view));
    const Screenshot shot = takeScreenshot();

    double sum = 0.0;
    int count = 0;
    for (int dy = -180; dy <= 180; ++dy) {
        for (int dx = -180; dx <= 180; ++dx) {
            if (dx * dx + dy * dy <= 180 * 180) {
                sum += brightnessAt(shot, view.pole + glm::dvec2(dx, dy)) / 3.0;
                ++count;
            }
        }
    }
    EXPECT_GE(sum / count, 110.0) << "mean grey level round the pole";

    ASSERT_EQ(xdotool("key Escape"), 0);
    EXPECT_EQ(viewer.wait(20s), 0);
}
