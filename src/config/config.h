// The built-in configuration: every tunable value and the path of every resource file.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

// Filled with its defaults on construction and never written afterwards. The paths point at
// text constants that live for the whole run; only the two lists own storage.
struct Config {
    Config();

    // Camera and sun.
    float fov;
    float nearPlane;
    float farPlane;
    glm::vec3 eye;
    glm::vec3 center;
    glm::vec3 up;
    glm::vec3 sunPosition;

    // OpenGL context settings, handed to sf::ContextSettings member by member.
    unsigned int antialiasingLevel;
    unsigned int depthBits;
    unsigned int majorVersion;
    unsigned int minorVersion;
    unsigned int stencilBits;

    // The fourteen flags, one byte each, in the order the scene copies them.
    bool skyboxVisible;
    bool earthVisible;
    bool glowVisible;
    bool tweakbarVisible;
    bool helpVisible;
    bool useSpecular;
    bool useSpecularMap;
    bool useDiffuse;
    bool useCloudMap;
    bool useNormalMap;
    bool useDayTexture;
    bool useNightTexture;
    bool useSeaDepthMap;
    bool useCloudFlatNormal;

    // Numbers.
    float rotationSpeedStepPercent;
    int specularPower;
    int glowFilterSteps;

    // Shader sources.
    const char* vertexShaderPath;
    const char* fragmentShaderPath;
    const char* skyVertexShaderPath;
    const char* skyFragmentShaderPath;
    const char* shapeVertexShaderPath;
    const char* shapeFragmentShaderPath;
    const char* passthroughVertexShaderPath;
    const char* passthroughFragmentShaderPath;
    const char* blurHFragmentShaderPath;
    const char* blurVFragmentShaderPath;

    // Model and pictures.
    const char* sphereModelPath;
    const char* dayTexturePath;
    const char* nightTexturePath;
    const char* normalTexturePath;
    const char* waterTexturePath;
    const char* cloudTexturePath;
    const char* seaDepthTexturePath;
    const char* helpTexturePath;
    // Position i becomes cube face GL_TEXTURE_CUBE_MAP_POSITIVE_X + i.
    std::vector<const char*> skyboxTexturePaths;
    // Position i is the texture unit of the picture: day, night, normals, water, clouds, sea depth.
    std::vector<const char*> planetTexturePaths;
};
