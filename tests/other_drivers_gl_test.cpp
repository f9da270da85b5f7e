// The real planet as other conforming drivers may draw it, against the suite's own picture: every
// pow evaluated the general way, exp2(y * log2(x)), and the maps filtered anisotropically, as
// real GPUs filter them.
#include "gpu/shader_program.h"
#include "support/application_fixture.h"
#include "support/shader_copies.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// A shader's source with every call of pow replaced by exp2(y * log2(x)). The exponent passes
// through a uniform whose value no compiler can know, so none can fold pow(x, 2.0) into x * x.
std::string withGeneralPow(const std::string& source, int& calls)
{
    const std::regex call("\\bpow\\s*\\(");
    calls += static_cast<int>(std::distance(std::sregex_iterator(source.begin(), source.end(), call), std::sregex_iterator()));
    std::string rewritten = std::regex_replace(source, call, "generalPow(");
    const std::string version = "#version 330 core\n";
    const size_t start = rewritten.find(version);
    EXPECT_NE(start, std::string::npos) << "a shader without its version line";
    return rewritten.insert(start + version.size(),
        "uniform float unknownOne = 1.0;\n"
        "float generalPow(float x, float y) { return exp2(y * unknownOne * log2(x)); }\n");
}

// The largest difference of a channel between two pictures, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference differenceOf(const Screenshot& a, const Screenshot& b)
{
    Difference result;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(static_cast<int>(a.rgb[i + c]) - static_cast<int>(b.rgb[i + c])));
        }
        result.largest = std::max(result.largest, largest);
        result.pixels += largest > 0 ? 1 : 0;
    }
    return result;
}

// A picture's brightness at a pixel, the three channels summed.
int brightness(const Screenshot& shot, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) * 3;
    return shot.rgb[offset] + shot.rgb[offset + 1] + shot.rgb[offset + 2];
}

// Pixels where the picture differs from the reference much more than it does around them: a lone
// speck. Sharper detail differs along its whole line or patch, and so do wider faults.
int specks(const Screenshot& shot, const Screenshot& reference, int margin)
{
    const auto difference = [&](int x, int y) { return brightness(shot, x, y) - brightness(reference, x, y); };
    int count = 0;
    for (int y = 1; y < shot.height - 1; ++y) {
        for (int x = 1; x < shot.width - 1; ++x) {
            std::vector<int> around;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx != 0 || dy != 0) {
                        around.push_back(difference(x + dx, y + dy));
                    }
                }
            }
            std::nth_element(around.begin(), around.begin() + 4, around.end());
            count += std::abs(difference(x, y) - around[4]) > margin ? 1 : 0;
        }
    }
    return count;
}

// The largest difference in mean brightness between the two pictures over squares of a side.
double largestBlockDifference(const Screenshot& a, const Screenshot& b, int side)
{
    double largest = 0.0;
    for (int y0 = 0; y0 + side <= a.height; y0 += side) {
        for (int x0 = 0; x0 + side <= a.width; x0 += side) {
            double sum = 0.0;
            for (int y = y0; y < y0 + side; ++y) {
                for (int x = x0; x < x0 + side; ++x) {
                    sum += brightness(a, x, y) - brightness(b, x, y);
                }
            }
            largest = std::max(largest, std::abs(sum) / (side * side));
        }
    }
    return largest;
}

// Pixels black in the first picture that are not dark in the second: a NaN is written as black.
int newBlackPixels(const Screenshot& shot, const Screenshot& reference)
{
    int count = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            count += brightness(shot, x, y) == 0 && brightness(reference, x, y) > 12 ? 1 : 0;
        }
    }
    return count;
}

class OtherDriversGl : public ApplicationFixture {
protected:
    OtherDriversGl() { app.helpVisible = false; }
};

} // namespace

TEST_F(OtherDriversGl, EveryPowEvaluatedTheGeneralWayGivesTheSamePicture)
{
    // The start view is mostly day; turned about the planet, the eye sees the terminator's dusk
    // across the disc and then the night side with its city lights.
    const struct {
        const char* name;
        int orbit;
    } views[] = {{"day", 0}, {"dusk", 380}, {"night", 500}};
    holdPlanetAt(50.0f);
    const Camera start = app.camera;
    std::vector<Screenshot> expected;
    for (const auto& view : views) {
        app.camera = start;
        app.camera.orbit(view.orbit, 0);
        expected.push_back(frame());
    }

    int calls = 0;
    const ShaderCopies general(config, [&](const std::string& source) { return withGeneralPow(source, calls); });
    ASSERT_GT(calls, 0);
    graphics.programs = buildPrograms(general.config);
    for (size_t i = 0; i < std::size(views); ++i) {
        SCOPED_TRACE(views[i].name);
        app.camera = start;
        app.camera.orbit(views[i].orbit, 0);
        const Screenshot shot = frame();
        const Difference d = differenceOf(expected[i], shot);
        // Within the rounding of exp2 and log2; a NaN shows as black.
        EXPECT_LE(d.largest, 2) << d.pixels << " pixels differ";
    }
}

TEST_F(OtherDriversGl, AnisotropicFilteringAtAGrazingViewLeavesNoArtefact)
{
    ASSERT_TRUE(GLEW_EXT_texture_filter_anisotropic);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (renderer.find("llvmpipe") != std::string::npos && version.find("Mesa 22.") != std::string::npos) {
        GTEST_SKIP() << "Mesa 22's llvmpipe fetches stray texels when it filters anisotropically with explicit "
                        "gradients: textureGrad with the very gradients texture() takes gives specks that "
                        "texture() does not; Mesa 25's does not";
    }
    // NOTE: llvmpipe's anisotropic filter walks a stretched footprint texel by texel, which is why
    // the viewer leaves it off there (gpu/driver_defects.h): the picture is kept small.
    const int width = 240;
    const int height = 135;
    app.viewportWidth = width;
    app.viewportHeight = height;
    // Low over the date line at noon, where the map's two edges meet, looking north along it to
    // the horizon.
    holdPlanetAt(63.43f - 180.0f + 360.0f);
    const glm::vec3 place = glm::normalize(app.sunPosition);
    const glm::vec3 north = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - place * place.y);
    app.camera.eye = place * 1.1f;
    app.camera.center = app.camera.eye + north - place * 0.6f;
    app.camera.up = place;
    app.camera.view = glm::lookAt(app.camera.eye, app.camera.center, app.camera.up);

    // The scene fills the window's lower left corner.
    const auto corner = [&](const Screenshot& shot) {
        Screenshot part;
        part.width = width;
        part.height = height;
        for (int y = shot.height - height; y < shot.height; ++y) {
            const auto row = shot.rgb.begin() + static_cast<std::ptrdiff_t>(y) * shot.width * 3;
            part.rgb.insert(part.rgb.end(), row, row + width * 3);
        }
        return part;
    };
    const Screenshot plain = corner(frame());
    GLfloat largest = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    for (GLuint texture : app.earth.textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, largest);
    }
    const Screenshot filtered = corner(frame());

    // The filter sharpens the ground towards the horizon; it adds no speck or seam line (a cloud
    // against the sea differs by about 300), blackens no pixel (a NaN) and keeps the ground's
    // colours.
    EXPECT_EQ(specks(filtered, plain, 150), 0);
    EXPECT_EQ(newBlackPixels(filtered, plain), 0);
    EXPECT_LT(largestBlockDifference(filtered, plain, 15), 30.0);
}
