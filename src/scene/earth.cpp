// Building the planet from its model file and its pictures.
#include "scene/earth.h"

#include "gpu/texture.h"

Earth::Earth(const char* modelPath, std::vector<const char*> texturePaths, int width, int height,
    [[maybe_unused]] tweak::TwBar* panel)
{
    loadMesh(modelPath);
    createRenderTargets(width, height);
    for (const char* path : texturePaths) {
        textures.push_back(loadTexture(path));
    }
    angle = 0.0f;
    rotationSpeed = 8.5f;
}
