// Building the Earth from a model file and the planet's pictures, in a real OpenGL context.
#include "scene/earth.h"
#include "support/fixtures.h"
#include "support/gl_test_context.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>

#include <filesystem>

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
