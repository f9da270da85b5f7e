// Building the Earth from a model file and the planet's pictures, in a real OpenGL context.
#include "gpu/shader_program.h"
#include "gpu/texture.h"
#include "scene/earth.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"
#include "support/panel_entries.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

namespace {

class EarthGl : public testing::Test {
protected:
    GlTestContext context;
    TempDir dir;
    std::string model = dir.write("triangle.obj", triangleObj);
    std::vector<std::string> pictures = writePlanetPictures(dir);
};

} // namespace

TEST_F(EarthGl, StartsUnturnedWithOneTextureForEachPictureInListOrder)
{
    const Earth earth(model.c_str(), cStrings(pictures), 64, 64, nullptr);
    EXPECT_EQ(earth.angle, 0.0f);
    EXPECT_EQ(earth.rotationSpeed, 8.5f);
    EXPECT_EQ(earth.model, glm::mat4(1.0f));
    ASSERT_EQ(earth.textures.size(), 6u);
    for (int unit = 0; unit < 6; ++unit) {
        glBindTexture(GL_TEXTURE_2D, earth.textures[unit]);
        std::uint8_t texel[2 * 2 * 4] = {};
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        EXPECT_EQ(sf::Color(texel[0], texel[1], texel[2], texel[3]), planetColour(unit)) << "unit " << unit;
    }
}

TEST_F(EarthGl, TheFirstUnreadablePictureEndsConstructionAndKeepsWhatWasMade)
{
    std::filesystem::create_directory(dir.path / "folder.jpg");
    std::vector<std::string> paths = pictures;
    paths[1] = (dir.path / "missing.jpg").string();
    paths[3] = (dir.path / "folder.jpg").string();

    const GLuint before = newObjectNames().texture;
    EXPECT_EQ(failureOf([&] { Earth(model.c_str(), cStrings(paths), 64, 64, nullptr); }),
        "Could not load texture file " + paths[1]);
    // Three target textures and the first picture were made.
    EXPECT_EQ(newObjectNames().texture, before + 5);
}

TEST_F(EarthGl, WithAPanelShowsItsSpeedAndItsAngleWithOneDecimal)
{
    ASSERT_EQ(tweak::TwInit(tweak::TW_OPENGL_CORE, nullptr), 1);
    tweak::TwBar* panel = tweak::TwNewBar("settings");
    {
        Earth earth(model.c_str(), cStrings(pictures), 64, 64, panel);
        expectEntries(*panel, {
            {"Rot Speed", tweak::TW_TYPE_FLOAT, &earth.rotationSpeed, "Earth", -1},
            {"Angle", tweak::TW_TYPE_FLOAT, &earth.angle, "Earth", 1},
        });
        EXPECT_EQ(tweak::TwValueText(panel->entries[0]), "8.5");
        EXPECT_EQ(tweak::TwValueText(panel->entries[1]), "0.0");
        earth.angle = 359.96f;
        EXPECT_EQ(tweak::TwValueText(panel->entries[1]), "360.0");
        tweak::TwDeleteBar(panel);
    }
    tweak::TwTerminate();
}

TEST_F(EarthGl, UpdateTurnsByTheSpeedAndKeepsTheAngleWithinOneTurn)
{
    struct Case {
        const char* name;
        float startAngle;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {"one second from rest", 0.0f, 1.0f, 8.5f},
        {"past a full turn", 359.0f, 0.2f, 0.7f},
        {"exactly a full turn", 351.5f, 1.0f, 0.0f},
        {"several turns in one step", 10.0f, 800.0f / 8.5f, 90.0f},
        {"no time", 42.0f, 0.0f, 42.0f},
    };
    Earth earth(model.c_str(), cStrings(pictures), 64, 64, nullptr);
    for (const Case& c : cases) {
        earth.angle = c.startAngle;
        earth.model = glm::mat4(0.0f);
        earth.update(c.seconds);
        EXPECT_NEAR(earth.angle, c.expected, 1e-3f) << c.name;
        // The model is rebuilt from the angle every time: a turn about +Y.
        const float radians = earth.angle * 0.017453292f;
        const glm::mat4 expected = glm::rotate(glm::mat4(1.0f), radians, glm::vec3(0.0f, 1.0f, 0.0f));
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_NEAR(earth.model[column][row], expected[column][row], 1e-6f) << c.name;
            }
        }
        EXPECT_NEAR(earth.model[0][2], -std::sin(radians), 1e-6f) << c.name << ": counter-clockwise seen from +Y";
    }
    // An angle of a full turn, set from outside, is wrapped by the next step.
    earth.angle = 360.0f;
    earth.update(0.1f);
    EXPECT_NEAR(earth.angle, 0.85f, 1e-3f);
}

namespace {

// Both planet programs as the runtime layout has them, with their uniform locations.
ProgramSet planetPrograms()
{
    ProgramSet programs;
    programs.earthProgram = buildProgram("../Veltora/vertex.txt", "../Veltora/fragment.txt");
    programs.shapeProgram = buildProgram("../Veltora/shapevertex.txt", "../Veltora/shapefragment.txt");
    // The other programs do not exist here; their lookups only raise errors.
    programs.lookUpUniforms();
    while (glGetError() != GL_NO_ERROR) {
    }
    return programs;
}

glm::mat4 uniformMatrix4(GLuint program, GLint location)
{
    glm::mat4 value(0.0f);
    glGetUniformfv(program, location, &value[0][0]);
    return value;
}

glm::mat3 uniformMatrix3(GLuint program, GLint location)
{
    glm::mat3 value(0.0f);
    glGetUniformfv(program, location, &value[0][0]);
    return value;
}

} // namespace

TEST_F(EarthGl, DrawsUploadTheirMatricesAndTheNormalMatrixUndoesAScale)
{
    Earth earth(model.c_str(), cStrings(pictures), 64, 64, nullptr);
    const ProgramSet programs = planetPrograms();
    const glm::mat4 identity(1.0f);

    glUseProgram(programs.earthProgram);
    earth.draw(identity, identity, programs);
    EXPECT_EQ(uniformMatrix4(programs.earthProgram, programs.earthMvpMatrix), identity);
    EXPECT_EQ(uniformMatrix4(programs.earthProgram, programs.earthVMatrix), identity);
    EXPECT_EQ(uniformMatrix4(programs.earthProgram, programs.earthMvMatrix), identity);
    EXPECT_EQ(uniformMatrix3(programs.earthProgram, programs.earthNormalMatrix), glm::mat3(1.0f));
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE5);
    for (int unit = 0; unit < 6; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), earth.textures[static_cast<size_t>(unit)]) << "unit " << unit;
    }

    // A view with a uniform scale s: the normal matrix scales by 1 / s, the model-view by s.
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
    earth.update(1.0f);
    const glm::mat3 rotation(earth.model);
    earth.draw(view, view, programs);
    const glm::mat3 normalMatrix = uniformMatrix3(programs.earthProgram, programs.earthNormalMatrix);
    const glm::mat4 modelView = uniformMatrix4(programs.earthProgram, programs.earthMvMatrix);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_NEAR(normalMatrix[column][row], rotation[column][row] * 0.5f, 1e-6f);
            EXPECT_NEAR(modelView[column][row], rotation[column][row] * 2.0f, 1e-6f);
        }
    }

    glUseProgram(programs.shapeProgram);
    earth.drawGlow(view, view, programs);
    EXPECT_EQ(uniformMatrix3(programs.shapeProgram, programs.shapeNormalMatrix), normalMatrix);
    GLint framebuffer = -1;
    GLint vertexArray = -1;
    GLint viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, 0);
    EXPECT_EQ(vertexArray, 0);
    EXPECT_EQ(viewport[2], earth.targetWidth);
    EXPECT_EQ(viewport[3], earth.targetHeight);
}

namespace {

// One triangle through the bound program: positions in clip space, texture coordinates per corner.
void drawTriangle(const std::array<glm::vec3, 3>& positions, const std::array<glm::vec2, 3>& texCoords)
{
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof positions, positions.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof texCoords, texCoords.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(2);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

} // namespace

// The planet's texture coordinates are perspective-correct: across a triangle whose far corner is
// four times as deep, the maps' halfway line lies four fifths of the way to it on the screen.
TEST_F(EarthGl, TextureCoordinatesFollowThePerspective)
{
    // Red where t < 0.5, blue above, with the planet maps' filtering.
    const std::string halves = writePicture(dir, "halves.png", 256, 256, sf::Color::Blue, sf::Color::Red);
    const GLuint texture = loadTexture(halves.c_str());
    const ProgramSet programs = planetPrograms();
    glUseProgram(programs.earthProgram);
    const glm::mat4 identity(1.0f);
    // Clip-space w = 1 + z: the depth of each corner comes from its z.
    glm::mat4 perspective(1.0f);
    perspective[2][3] = 1.0f;
    glUniformMatrix4fv(programs.earthMvpMatrix, 1, GL_FALSE, &perspective[0][0]);
    glUniformMatrix4fv(programs.earthMvMatrix, 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix4fv(programs.earthVMatrix, 1, GL_FALSE, &identity[0][0]);
    // The day picture alone, unlit: a pixel is the sampled colour times the sun's colour.
    for (GLint flag : {programs.earthUseSpecular, programs.earthUseSpecularMap, programs.earthUseDiffuse,
             programs.earthUseCloudMap, programs.earthUseNormalMap, programs.earthUseNightTexture,
             programs.earthUseSeaDepthMap, programs.earthUseCloudFlatNormal}) {
        glUniform1i(flag, 0);
    }
    glUniform1i(programs.earthUseDayTexture, 1);
    for (GLint sampler : {programs.earthDaySampler, programs.earthNightSampler, programs.earthNormalSampler,
             programs.earthSpecSampler, programs.earthCloudSampler, programs.earthDepthSampler}) {
        glUniform1i(sampler, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // The lower half of the 64 x 64 window: t runs from 0 at the near bottom-left corner (w = 1) to
    // 1 at the far bottom-right one (w = 4).
    drawTriangle({glm::vec3(-1.0f, -1.0f, 0.0f), glm::vec3(4.0f, -4.0f, 3.0f), glm::vec3(-1.0f, 0.0f, 0.0f)},
        {glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 0.0f)});

    const std::vector<std::uint8_t> pixels = readPixels(0, 0, 64, 64);
    const auto pixel = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    // Two thirds of the way across, t is about 0.33 (0.65 if it were linear on the screen).
    EXPECT_GT(pixel(42, 1)[0], 240) << "red short of the halfway line";
    EXPECT_LT(pixel(42, 1)[2], 16);
    // Nine tenths of the way across, t is about 0.7.
    EXPECT_LT(pixel(58, 1)[0], 16) << "blue beyond it";
    EXPECT_GT(pixel(58, 1)[2], 220);
    glDeleteTextures(1, &texture);
}
