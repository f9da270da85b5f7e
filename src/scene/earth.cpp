// The planet: built from its model file and its pictures, turned, and drawn lit or as its shape.
#include "scene/earth.h"

#include "gpu/mesh_import.h"
#include "gpu/render_targets.h"
#include "gpu/texture.h"
#include "platform/picture_memory.h"
#include "scene/rotation.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace {

// The inverse transpose of the upper-left 3 x 3 of the model-view matrix keeps normals
// perpendicular to the surface under any scale in the view.
glm::mat3 normalMatrixOf(const glm::mat4& modelView)
{
    return glm::transpose(glm::inverse(glm::mat3(modelView)));
}

} // namespace

Earth::Earth(const char* modelPath, std::vector<const char*> texturePaths, int width, int height,
    tweak::TwBar* panel)
{
    loadMesh(modelPath);
    createRenderTargets(width, height);
    {
        // The maps are decoded one after another into blocks of the same sizes.
        const PictureMemory reused;
        for (const char* path : texturePaths) {
            textures.push_back(loadTexture(path));
        }
    }
    angle = 0.0f;
    rotationSpeed = 8.5f;
    if (panel) {
        tweak::TwAddVarRO(panel, "Rot Speed", tweak::TW_TYPE_FLOAT, &rotationSpeed, "group=Earth");
        tweak::TwAddVarRO(panel, "Angle", tweak::TW_TYPE_FLOAT, &angle, "group=Earth precision=1");
    }
}

void Earth::loadMesh(const char* path)
{
    const MeshBuffers mesh = importMesh(path);
    indexCount = mesh.indexCount;
    vertexArray = mesh.vertexArray;
    positionBuffer = mesh.positionBuffer;
    indexBuffer = mesh.indexBuffer;
    texCoordBuffer = mesh.texCoordBuffer;
    normalBuffer = mesh.normalBuffer;
    tangentBuffer = mesh.tangentBuffer;
    bitangentBuffer = mesh.bitangentBuffer;
}

void Earth::createRenderTargets(int width, int height)
{
    targetWidth = width / 4;
    targetHeight = height / 4;
    for (int i = 0; i < 3; ++i) {
        const RenderTarget target = createRenderTarget(targetWidth, targetHeight);
        targetTextures.push_back(target.texture);
        framebuffers.push_back(target.framebuffer);
    }
}

void Earth::update(float seconds)
{
    angle = turnedAngle(angle, rotationSpeed, seconds);
    model = glm::rotate(glm::mat4(1.0f), angle * 0.017453292f, glm::vec3(0.0f, 1.0f, 0.0f));
}

void Earth::draw(const glm::mat4& view, const glm::mat4& viewProjection, const ProgramSet& programs) const
{
    const glm::mat4 mvp = viewProjection * model;
    const glm::mat4 modelView = view * model;
    const glm::mat3 normalMatrix = normalMatrixOf(modelView);

    glBindVertexArray(vertexArray);
    glUniformMatrix4fv(programs.earthMvpMatrix, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(programs.earthVMatrix, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(programs.earthMvMatrix, 1, GL_FALSE, glm::value_ptr(modelView));
    glUniformMatrix3fv(programs.earthNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));

    // The position in the planet list is the texture unit of each picture.
    const GLint samplers[] = {programs.earthDaySampler, programs.earthNightSampler, programs.earthNormalSampler,
        programs.earthSpecSampler, programs.earthCloudSampler, programs.earthDepthSampler};
    for (GLint unit = 0; unit < 6; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(unit)]);
        glUniform1i(samplers[unit], unit);
    }

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void Earth::drawGlow(const glm::mat4& view, const glm::mat4& viewProjection, const ProgramSet& programs) const
{
    const glm::mat4 mvp = viewProjection * model;
    const glm::mat4 modelView = view * model;
    const glm::mat3 normalMatrix = normalMatrixOf(modelView);

    // Target 0 has no depth or stencil buffer: only its colour is cleared, to transparent black.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindVertexArray(vertexArray);
    glUniformMatrix4fv(programs.shapeMvpMatrix, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(programs.shapeMvMatrix, 1, GL_FALSE, glm::value_ptr(modelView));
    glUniformMatrix3fv(programs.shapeNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glViewport(0, 0, targetWidth, targetHeight);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
