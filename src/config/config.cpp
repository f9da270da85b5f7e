// The defaults of the built-in configuration.
#include "config/config.h"

// The defaults depend on the camera's rules. The eye starts about 3.5 from the origin, inside the
// zoom range of 1.5 to 26, and the center must stay at the origin for orbit to keep its distance.
// At 26 the far side of a planet of radius 1 is 27 away, within the far plane of 30. A speed step
// of 30 percent becomes a factor of 1.03 or 0.97 per key sample. Relative paths resolve against
// the process's working directory.
Config::Config()
    : fov(45.0f),
      nearPlane(0.1f),
      farPlane(30.0f),
      eye(3.01f, 1.53f, -0.91f),
      center(0.0f, 0.0f, 0.0f),
      up(-0.42f, 0.9f, 0.14f),
      sunPosition(10.0f, 12.0f, -20.0f),
      antialiasingLevel(4),
      depthBits(24),
      majorVersion(3),
      minorVersion(3),
      stencilBits(8),
      skyboxVisible(true),
      earthVisible(true),
      glowVisible(true),
      tweakbarVisible(false),
      helpVisible(true),
      useSpecular(true),
      useSpecularMap(true),
      useDiffuse(true),
      useCloudMap(true),
      useNormalMap(true),
      useDayTexture(true),
      useNightTexture(true),
      useSeaDepthMap(true),
      useCloudFlatNormal(true),
      rotationSpeedStepPercent(30.0f),
      specularPower(128),
      glowFilterSteps(2),
      vertexShaderPath("../Veltora/vertex.txt"),
      fragmentShaderPath("../Veltora/fragment.txt"),
      skyVertexShaderPath("../Veltora/skyvertex.txt"),
      skyFragmentShaderPath("../Veltora/skyfragment.txt"),
      shapeVertexShaderPath("../Veltora/shapevertex.txt"),
      shapeFragmentShaderPath("../Veltora/shapefragment.txt"),
      passthroughVertexShaderPath("../Veltora/passthroughvertex.txt"),
      passthroughFragmentShaderPath("../Veltora/passthroughfragment.txt"),
      blurHFragmentShaderPath("../Veltora/blurhfragment.txt"),
      blurVFragmentShaderPath("../Veltora/blurvfragment.txt"),
      sphereModelPath("../Veltora/models/sphere.obj"),
      dayTexturePath("../Veltora/models/day.jpg"),
      nightTexturePath("../Veltora/models/night.jpg"),
      normalTexturePath("../Veltora/models/normals.jpg"),
      waterTexturePath("../Veltora/models/water.jpg"),
      cloudTexturePath("../Veltora/models/clouds.jpg"),
      seaDepthTexturePath("../Veltora/models/seadepth.jpg"),
      helpTexturePath("../Veltora/models/help.png")
{
    // Right, left, top, bottom, front, back follows OpenGL's cube map face order, from positive x
    // to negative z, so keep the sequence when replacing images.
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_right1.jpg");
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_left2.jpg");
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_top3.jpg");
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_bottom4.jpg");
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_front5.jpg");
    skyboxTexturePaths.push_back("../Veltora/models/Skybox_back6.jpg");

    // The list takes copies of paths already set above, so changing a single path member later
    // does not alter its entry here.
    planetTexturePaths.push_back(dayTexturePath);
    planetTexturePaths.push_back(nightTexturePath);
    planetTexturePaths.push_back(normalTexturePath);
    planetTexturePaths.push_back(waterTexturePath);
    planetTexturePaths.push_back(cloudTexturePath);
    planetTexturePaths.push_back(seaDepthTexturePath);
}
