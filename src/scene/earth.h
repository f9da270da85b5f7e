// The planet: its imported sphere mesh, its six surface textures, the three off-screen glow targets
// and its rotation about the world's +Y axis.
#pragma once

#include "platform/tweak_bar.h"
#include "gpu/program_set.h"

#include <GL/glew.h>
#include <glm/mat4x4.hpp>

#include <vector>

class Earth {
public:
    // Imports the mesh, makes the glow targets at a quarter of the window size and loads one
    // texture per path, in list order. Throws the first failing step's message unchanged.
    Earth(const char* modelPath, std::vector<const char*> texturePaths, int width, int height, tweak::TwBar* panel);

    // Advances the rotation by rotationSpeed degrees per second; the angle stays within [0, 360).
    void update(float seconds);
    // Draws the lit planet into the bound framebuffer; earthProgram must be current.
    void draw(const glm::mat4& view, const glm::mat4& viewProjection, const ProgramSet& programs) const;
    // Draws the planet's shape into glow target 0; shapeProgram must be current.
    void drawGlow(const glm::mat4& view, const glm::mat4& viewProjection, const ProgramSet& programs) const;

    // Imports the first mesh of a model file (gpu/mesh_import.h) into the mesh fields. A failure
    // leaves no OpenGL object behind.
    void loadMesh(const char* path);
    // Makes the three glow targets of width / 4 by height / 4 (gpu/render_targets.h), cleared to
    // transparent black. Leaves framebuffer 0 bound.
    void createRenderTargets(int width, int height);

    GLsizei indexCount = 0;
    GLuint vertexArray = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint texCoordBuffer = 0;
    std::vector<GLuint> textures;
    GLuint normalBuffer = 0;
    GLuint tangentBuffer = 0;
    GLuint bitangentBuffer = 0;
    std::vector<GLuint> targetTextures;
    std::vector<GLuint> framebuffers;
    glm::mat4 model = glm::mat4(1.0f);
    float angle = 0.0f;          // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    int targetWidth = 0;
    int targetHeight = 0;
};
