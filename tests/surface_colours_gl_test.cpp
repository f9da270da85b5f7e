// The colours of the real planet at the nearest zoom, every switch as at start: the sun's glint
// with the sea's surface in it, the open ocean, the shelf seas and the shallow banks, the cloud
// decks, and the city lights at night, each view held still over a place.
#include "support/application_fixture.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// The median colour of a square at the screen's centre, each channel on its own.
std::vector<double> centreMedian(const Screenshot& shot, int size)
{
    std::vector<double> result;
    for (int c = 0; c < 3; ++c) {
        std::vector<int> values;
        for (int y = shot.height / 2 - size / 2; y < shot.height / 2 + size / 2; ++y)
            for (int x = shot.width / 2 - size / 2; x < shot.width / 2 + size / 2; ++x)
                values.push_back(shot.rgb[(static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)]);
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
        result.push_back(values[values.size() / 2]);
    }
    return result;
}

double luminance(const std::vector<double>& rgb)
{
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

// The pixels of a square at the screen's centre, each as red, green, blue.
std::vector<std::vector<double>> centrePixels(const Screenshot& shot, int size)
{
    std::vector<std::vector<double>> pixels;
    for (int y = shot.height / 2 - size / 2; y < shot.height / 2 + size / 2; ++y) {
        for (int x = shot.width / 2 - size / 2; x < shot.width / 2 + size / 2; ++x) {
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
            pixels.push_back({static_cast<double>(shot.rgb[at]), static_cast<double>(shot.rgb[at + 1]), static_cast<double>(shot.rgb[at + 2])});
        }
    }
    return pixels;
}

// The water mask as the viewer's water map holds it, in its red.
const sf::Image& waterMask()
{
    static const sf::Image mask = [] {
        sf::Image image;
        EXPECT_TRUE(image.loadFromFile(std::string(VELTORA_RUNTIME_DIR) + "/models/water.jpg"));
        return image;
    }();
    return mask;
}

// What a pixel of the screen shows of the smooth globe: the angle between the ground's normal and
// the halfway vector between the sun and the eye (0 where the ground mirrors the sun into the eye),
// the cosines of the eye's and the sun's angles from the vertical, and the water mask, 0 to 255: its
// value at the pixel and its least and greatest within three texels; nothing off the planet.
struct GroundPixel {
    float halfwayAngle;
    float eyeHeight;
    float sunHeight;
    int water;
    int waterHere;
    int wettest;
};

class GroundPixels {
public:
    GroundPixels(const Application& app, const Screenshot& shot)
        : width(shot.width), height(shot.height), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        const glm::mat4 unproject = glm::inverse(app.camera.projection * app.camera.view);
        const glm::mat4 unturn = glm::inverse(app.earth.model);
        const glm::vec3 toSun = glm::normalize(app.sunPosition);
        const sf::Image& mask = waterMask();
        const int columns = static_cast<int>(mask.getSize().x);
        const int rows = static_cast<int>(mask.getSize().y);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::vec2 ndc((x + 0.5f) / width * 2.0f - 1.0f, 1.0f - (y + 0.5f) / height * 2.0f);
                const glm::vec4 nearPoint = unproject * glm::vec4(ndc, -1.0f, 1.0f);
                const glm::vec4 farPoint = unproject * glm::vec4(ndc, 1.0f, 1.0f);
                const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
                const glm::vec3 ray = glm::normalize(glm::vec3(farPoint) / farPoint.w - origin);
                const float along = glm::dot(origin, ray);
                const float reach = along * along - glm::dot(origin, origin) + 1.0f;
                if (reach <= 0.0f) {
                    continue;
                }
                const glm::vec3 ground = origin + ray * (-along - std::sqrt(reach));
                const glm::vec3 toEye = glm::normalize(app.camera.eye - ground);
                const float facing = glm::dot(ground, glm::normalize(toSun + toEye));
                const glm::vec3 place = glm::vec3(unturn * glm::vec4(ground, 1.0f));
                const float longitude = std::atan2(-place.z, place.x);
                const float latitude = std::asin(std::clamp(place.y, -1.0f, 1.0f));
                const int column = static_cast<int>((longitude / 3.14159265f + 1.0f) * 0.5f * columns);
                const int row = static_cast<int>((0.5f - latitude / 3.14159265f) * rows);
                int water = 255;
                int wettest = 0;
                for (int dy = -3; dy <= 3; ++dy) {
                    for (int dx = -3; dx <= 3; ++dx) {
                        const int c = ((column + dx) % columns + columns) % columns;
                        const int r = std::clamp(row + dy, 0, rows - 1);
                        const int value = mask.getPixel(static_cast<unsigned>(c), static_cast<unsigned>(r)).r;
                        water = std::min(water, value);
                        wettest = std::max(wettest, value);
                    }
                }
                const int here = mask.getPixel(static_cast<unsigned>((column % columns + columns) % columns),
                    static_cast<unsigned>(std::clamp(row, 0, rows - 1))).r;
                pixels[static_cast<std::size_t>(y * width + x)] = GroundPixel{
                    std::acos(std::min(facing, 1.0f)), glm::dot(ground, toEye), glm::dot(ground, toSun), water, here, wettest};
            }
        }
    }

    const std::optional<GroundPixel>& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    const int width;
    const int height;

private:
    std::vector<std::optional<GroundPixel>> pixels;
};

double luminanceAt(const Screenshot& shot, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 3;
    return 0.2126 * shot.rgb[i] + 0.7152 * shot.rgb[i + 1] + 0.0722 * shot.rgb[i + 2];
}

// The fine texture of a picture's luminance over the pixels a test picks: the standard deviation of
// its high-pass (the luminance less its mean over the 9 x 9 pixels around), over the mean luminance.
template <typename Pick>
double texture(const Screenshot& shot, Pick pick)
{
    const auto light = [&](int x, int y) { return luminanceAt(shot, x, y); };
    double sum = 0.0;
    double squares = 0.0;
    double total = 0.0;
    int count = 0;
    for (int y = 4; y < shot.height - 4; ++y) {
        for (int x = 4; x < shot.width - 4; ++x) {
            if (!pick(x, y)) {
                continue;
            }
            double around = 0.0;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    around += light(x + dx, y + dy);
            const double high = light(x, y) - around / 81.0;
            sum += high;
            squares += high * high;
            total += light(x, y);
            ++count;
        }
    }
    EXPECT_GT(count, 500);
    const double mean = sum / count;
    return std::sqrt(std::max(squares / count - mean * mean, 0.0)) / (total / count);
}

// A place the view is held over, by name.
struct Place {
    const char* name;
    float longitude;
    float latitude;
};

class SurfaceColoursGl : public ApplicationFixture {
protected:
    SurfaceColoursGl() { app.helpVisible = false; }

    // The nearest zoom, from where the sun's mirror image lies on the place: the glint's core.
    Screenshot lookAtGlint(float longitude, float latitude)
    {
        holdPlanetAt(63.43f - longitude);
        const glm::vec3 place = placeOnPlanet(longitude, latitude, app.earth.angle);
        const glm::vec3 toSun = glm::normalize(app.sunPosition);
        const glm::vec3 mirrored = 2.0f * glm::dot(place, toSun) * place - toSun;
        const float along = glm::dot(place, mirrored);
        const float t = -along + std::sqrt(along * along + 1.25f);
        return view(place + t * mirrored, place);
    }
};

} // namespace

TEST_F(SurfaceColoursGl, TheGlintsCoreIsWhiteOverTheOceanAndOverALake)
{
    const Place waters[] = {{"the Atlantic", -45.0f, 22.0f}, {"Lake Victoria", 33.0f, -1.0f}};
    for (const auto& water : waters) {
        const std::vector<double> core = centreMedian(lookAtGlint(water.longitude, water.latitude), 9);
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(core[static_cast<size_t>(c)], 0.9 * 255.0) << water.name << ", channel " << c;
        std::printf("the glint over %s: %.0f/%.0f/%.0f\n", water.name, core[0], core[1], core[2]);
    }
}

TEST_F(SurfaceColoursGl, ShelfSeasAreBarelyLighterThanTheNavyOceanAndTheBanksTurquoise)
{
    // Pairs at one latitude, each at the same sun height: a shelf sea and the open ocean near it.
    const struct {
        const char* shelf;
        float shelfLongitude;
        const char* ocean;
        float oceanLongitude;
        float latitude;
    } pairs[] = {
        {"the Baltic", 19.5f, "the Atlantic west of Ireland", -18.0f, 56.0f},
        {"Hudson Bay", -84.0f, "the Labrador Sea", -48.0f, 59.0f},
    };
    for (const auto& pair : pairs) {
        const std::vector<double> shelf = centreMedian(lookDown(pair.shelfLongitude, pair.latitude, 0.0f), 64);
        const std::vector<double> ocean = centreMedian(lookDown(pair.oceanLongitude, pair.latitude, 0.0f), 64);
        std::printf("%s %.0f/%.0f/%.0f, %s %.0f/%.0f/%.0f\n", pair.shelf, shelf[0], shelf[1], shelf[2], pair.ocean, ocean[0], ocean[1], ocean[2]);
        EXPECT_LE(luminance(shelf), 1.8 * luminance(ocean)) << pair.shelf << " against " << pair.ocean;
        // Navy: blue well above black and above green and red.
        EXPECT_GE(ocean[2], 40.0) << pair.ocean;
        EXPECT_GT(ocean[2], 1.4 * std::max(ocean[0], ocean[1])) << pair.ocean;
    }
    // The Great Bahama Bank, its sun a little off noon so that the glint lies elsewhere.
    const std::vector<double> bank = centreMedian(lookDown(-78.2f, 24.3f, 25.0f), 32);
    std::printf("the Great Bahama Bank %.0f/%.0f/%.0f\n", bank[0], bank[1], bank[2]);
    EXPECT_GT(bank[1], 1.5 * bank[0]);
    EXPECT_GT(bank[2], 1.5 * bank[0]);
    EXPECT_GT(bank[1], 0.75 * bank[2]);
    EXPECT_GT(bank[1] + bank[2], 150.0);
}

TEST_F(SurfaceColoursGl, CloudDecksAreNeutralGrey)
{
    // A stratocumulus deck is translucent in the cloud map; seen through it, the navy sea below
    // tinted it grey-lavender. The measure: the brighter half of a square of 256 pixels, the deck
    // rather than the gaps between its cells, blue over red: 1.19 and 1.18 with the tint.
    const Place decks[] = {{"off Peru", -80.0f, -18.0f}, {"off California", -124.0f, 28.0f}};
    for (const auto& deck : decks) {
        std::vector<std::vector<double>> pixels = centrePixels(lookDown(deck.longitude, deck.latitude, -20.0f), 256);
        std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return luminance(a) < luminance(b); });
        double red = 0.0;
        double blue = 0.0;
        for (size_t i = pixels.size() / 2; i < pixels.size(); ++i) {
            red += pixels[i][0];
            blue += pixels[i][2];
        }
        EXPECT_LE(blue / red, 1.15) << "the deck " << deck.name;
        std::printf("the deck %s: blue over red %.2f\n", deck.name, blue / red);
    }
}

TEST_F(SurfaceColoursGl, CityLightsKeepTheirStructureAtNight)
{
    // At midnight over Cairo and the Nile delta, London and New York: no pixel of a square of 256
    // clips to full red or green, so a city's bright core keeps its streets, and the cores stay
    // bright.
    const Place cities[] = {{"Cairo and the Nile delta", 31.0f, 30.0f}, {"London", -0.1f, 51.5f}, {"New York", -74.0f, 40.7f}};
    for (const auto& city : cities) {
        int clipped = 0;
        double brightest = 0.0;
        for (const std::vector<double>& pixel : centrePixels(lookDown(city.longitude, city.latitude, 180.0f), 256)) {
            clipped += pixel[0] >= 254.0 || pixel[1] >= 254.0 ? 1 : 0;
            brightest = std::max(brightest, pixel[0]);
        }
        EXPECT_EQ(clipped, 0) << city.name;
        EXPECT_GT(brightest, 200.0) << city.name;
        std::printf("%s: %d pixels clipped, the brightest red %.0f\n", city.name, clipped, brightest);
    }
}

TEST_F(SurfaceColoursGl, TheGlintShowsTheSeasSurface)
{
    // Clouds would hide the sea and bring their own texture.
    app.useCloudMap = false;
    const Place seas[] = {{"the Arabian Sea in the monsoon", 65.0f, 15.0f}, {"the Pacific at the date line", 180.0f, 10.0f},
        {"the Atlantic in the trades", -45.0f, 22.0f}};
    for (const auto& place : seas) {
        SCOPED_TRACE(place.name);
        const Screenshot shot = lookAtGlint(place.longitude, place.latitude);
        const GroundPixels ground(app, shot);
        // Sea pixels three texels from any land, in the glint (the ground's normal within 0.15 rad of
        // the halfway vector, where a sea in a moderate wind mirrors most of the sun) and outside it
        // (beyond 0.4 rad, where no wave faces the sun), the sun well up and the limb's haze far.
        const auto sea = [&](int x, int y, bool inside) {
            const std::optional<GroundPixel>& pixel = ground.at(x, y);
            return pixel && pixel->water >= 250 && pixel->eyeHeight > 0.5f && pixel->sunHeight > 0.3f &&
                (inside ? pixel->halfwayAngle < 0.15f : pixel->halfwayAngle > 0.4f);
        };
        const double inside = texture(shot, [&](int x, int y) { return sea(x, y, true); });
        const double outside = texture(shot, [&](int x, int y) { return sea(x, y, false); });
        std::printf("%s: the sea's texture in the glint %.4f, outside it %.4f, %.2f times\n", place.name, inside, outside, inside / outside);
        // The glint as one smooth disc gave 0.09 to 0.20 times the texture outside it.
        EXPECT_GE(inside, 0.6 * outside);
    }
}

TEST_F(SurfaceColoursGl, LakesInTheGlintShowTheirSurfaceWithoutFlatWhiteOrADarkShore)
{
    app.useCloudMap = false;
    // Lakes under the glint's core, with the land round them: Victoria, and Michigan and Huron either
    // side of the core. A calm lake's core is the glint's sharpest and brightest.
    const Place lakes[] = {{"Lake Victoria", 33.0f, -1.0f}, {"Lakes Michigan and Huron", -85.0f, 44.5f}};
    for (const auto& place : lakes) {
        SCOPED_TRACE(place.name);
        const Screenshot shot = lookAtGlint(place.longitude, place.latitude);
        const GroundPixels ground(app, shot);
        const auto inGlint = [&](int x, int y) {
            const std::optional<GroundPixel>& pixel = ground.at(x, y);
            return pixel && pixel->halfwayAngle < 0.15f ? pixel : std::optional<GroundPixel>();
        };
        const auto onLake = [&](int x, int y) {
            const std::optional<GroundPixel> pixel = inGlint(x, y);
            return pixel && pixel->water >= 250;
        };
        const double lake = texture(shot, onLake);
        // Clipped: a colour at its top. The longest run of clipped lake pixels along a row.
        int clipped = 0;
        int lakePixels = 0;
        int longestRun = 0;
        for (int y = 0; y < shot.height; ++y) {
            int run = 0;
            for (int x = 0; x < shot.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 3;
                const bool top = std::max({shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]}) >= 254;
                const bool counted = onLake(x, y);
                lakePixels += counted ? 1 : 0;
                clipped += counted && top ? 1 : 0;
                run = counted && top ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        // The shore: pixels whose texel is part water, against the lake and the dry land within 12 pixels.
        int shore = 0;
        int darker = 0;
        double deepest = 0.0;
        for (int y = 12; y < shot.height - 12; ++y) {
            for (int x = 12; x < shot.width - 12; ++x) {
                const std::optional<GroundPixel> pixel = inGlint(x, y);
                if (!pixel || pixel->waterHere < 25 || pixel->waterHere > 230) {
                    continue;
                }
                double water = 0.0;
                double land = 0.0;
                int waters = 0;
                int lands = 0;
                for (int dy = -12; dy <= 12; ++dy) {
                    for (int dx = -12; dx <= 12; ++dx) {
                        const std::optional<GroundPixel>& near = ground.at(x + dx, y + dy);
                        if (near && near->water >= 250) {
                            water += luminanceAt(shot, x + dx, y + dy);
                            ++waters;
                        } else if (near && near->wettest <= 5) {
                            land += luminanceAt(shot, x + dx, y + dy);
                            ++lands;
                        }
                    }
                }
                if (waters == 0 || lands == 0) {
                    continue;
                }
                ++shore;
                const double dip = std::min(water / waters, land / lands) - luminanceAt(shot, x, y);
                deepest = std::max(deepest, dip);
                darker += dip > 6.0 ? 1 : 0;
            }
        }
        std::printf("%s in the glint: its texture %.4f, %d of %d pixels clipped, in runs of up to %d; %d of %d shore pixels darker than the lake and the land, by up to %.0f\n",
            place.name, lake, clipped, lakePixels, longestRun, darker, shore, deepest);
        // As flat white shapes with dark rims, the lakes' texture was 0.001 (Victoria) and 0.004
        // (Michigan and Huron), with 8 of 370 and 99 of 1156 shore pixels up to 24 levels darker than
        // both the lake and the land; with a calm core that clipped, 445 of 1694 and 1309 of 6020
        // lake pixels were clipped, in runs of up to 13 and 22 pixels.
        EXPECT_GT(lake, 0.006);
        EXPECT_LT(clipped, lakePixels / 100);
        EXPECT_LT(longestRun, 12);
        ASSERT_GT(shore, 100);
        EXPECT_LT(darker, shore / 50);
    }
}
