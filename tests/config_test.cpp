// The built-in configuration's defaults, as the rest of the program reads them.
#include "config/config.h"

#include <gtest/gtest.h>

#include <string>

// Gathers the fourteen switches into one array so that a single loop can check them. The array's
// order matters: the loop knows the panel's switch, tweakbarVisible, only by its index, 3.
TEST(Config, FreshStartShowsSkyEarthGlowAndHelpButNoPanel)
{
    const Config config;
    const bool flags[] = {config.skyboxVisible, config.earthVisible, config.glowVisible, config.tweakbarVisible,
        config.helpVisible, config.useSpecular, config.useSpecularMap, config.useDiffuse, config.useCloudMap,
        config.useNormalMap, config.useDayTexture, config.useNightTexture, config.useSeaDepthMap,
        config.useCloudFlatNormal};
    for (size_t i = 0; i < std::size(flags); ++i) {
        // The expected value is itself a comparison: true for indices 0 to 2 and 4 to 13, false
        // for 3. Adding or moving an entry before tweakbarVisible means changing the 3 as well.
        EXPECT_EQ(flags[i], i != 3) << "flag " << i;
    }
    // The flags are stored as fourteen contiguous bytes.
    EXPECT_EQ(reinterpret_cast<const char*>(&config.useCloudFlatNormal) -
            reinterpret_cast<const char*>(&config.skyboxVisible),
        13);
}

TEST(Config, NumbersAndCamera)
{
    const Config config;
    EXPECT_FLOAT_EQ(config.fov, 45.0f);
    EXPECT_FLOAT_EQ(config.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(config.farPlane, 30.0f);
    // Unlike the scalar floats above, which may differ by a few units in the last place, vectors
    // are compared exactly with ==. This holds while both sides come from the same literals; a
    // default reached by arithmetic could miss by one bit and fail.
    EXPECT_EQ(config.eye, glm::vec3(3.01f, 1.53f, -0.91f));
    EXPECT_EQ(config.center, glm::vec3(0.0f));
    EXPECT_EQ(config.up, glm::vec3(-0.42f, 0.9f, 0.14f));
    EXPECT_EQ(config.sunPosition, glm::vec3(10.0f, 12.0f, -20.0f));
    EXPECT_EQ(config.antialiasingLevel, 4u);
    EXPECT_EQ(config.depthBits, 24u);
    EXPECT_EQ(config.majorVersion, 3u);
    EXPECT_EQ(config.minorVersion, 3u);
    EXPECT_EQ(config.stencilBits, 8u);
    EXPECT_FLOAT_EQ(config.rotationSpeedStepPercent, 30.0f);
    EXPECT_EQ(config.specularPower, 128);
    EXPECT_EQ(config.glowFilterSteps, 2);
}

// Position in each list carries meaning. Planet picture i becomes the Earth's texture i, so
// clouds.jpg at index 4 is bound to unit 4; the sky pictures follow OpenGL's cube face order, +X,
// -X, +Y, -Y, +Z, -Z.
TEST(Config, ListsHoldSixPathsInTextureUnitAndCubeFaceOrder)
{
    const Config config;
    const std::string sky[] = {"../Veltora/models/Skybox_right1.jpg", "../Veltora/models/Skybox_left2.jpg",
        "../Veltora/models/Skybox_top3.jpg", "../Veltora/models/Skybox_bottom4.jpg",
        "../Veltora/models/Skybox_front5.jpg", "../Veltora/models/Skybox_back6.jpg"};
    const std::string planet[] = {"../Veltora/models/day.jpg", "../Veltora/models/night.jpg",
        "../Veltora/models/normals.jpg", "../Veltora/models/water.jpg", "../Veltora/models/clouds.jpg",
        "../Veltora/models/seadepth.jpg"};
    // ASSERT ends the test here on a wrong size, since the loop below would otherwise index past
    // the end of a shorter list.
    ASSERT_EQ(config.skyboxTexturePaths.size(), 6u);
    ASSERT_EQ(config.planetTexturePaths.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(config.skyboxTexturePaths[i], sky[i]);
        EXPECT_EQ(config.planetTexturePaths[i], planet[i]);
    }
    EXPECT_EQ(config.planetTexturePaths[0], config.dayTexturePath);
    EXPECT_EQ(config.planetTexturePaths[5], config.seaDepthTexturePath);
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(config.vertexShaderPath, "../Veltora/vertex.txt");
    EXPECT_STREQ(config.blurVFragmentShaderPath, "../Veltora/blurvfragment.txt");
    EXPECT_STREQ(config.sphereModelPath, "../Veltora/models/sphere.obj");
    EXPECT_STREQ(config.helpTexturePath, "../Veltora/models/help.png");
}
