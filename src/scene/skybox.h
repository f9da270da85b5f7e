// The star field behind everything: a cube around the eye, textured with a cube map.
#pragma once

#include "config/config.h"
#include "gpu/program_set.h"

#include <GL/glew.h>
#include <glm/mat4x4.hpp>

#include <vector>

class Scene;

class Skybox {
public:
    // Makes the cube map from the configured faces, then the cube. Throws the texture loader's
    // text before any buffer exists.
    Skybox(const Scene& scene, const Config& config);

    // Draws the cube centred on the camera's eye without writing depth. The caller has made the
    // sky program current and switched culling and depth testing off.
    void draw(const glm::mat4& viewProjection, const ProgramSet& programs) const;

    GLsizei indexCount = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<GLuint> textures;
    const Scene& scene;
};
