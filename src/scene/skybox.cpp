// The sky cube: 24 corners, four per face, and two triangles per face.
#include "scene/skybox.h"

#include "gpu/buffer_upload.h"
#include "gpu/texture.h"
#include "platform/picture_memory.h"
#include "scene/scene.h"

#include <glm/gtc/type_ptr.hpp>

#include <iterator>

namespace {

// Every triangle winds counter-clockwise seen from outside, so from the eye at the centre all
// of them face away: the cube is drawn with culling off.
const GLfloat positions[24 * 3] = {
    -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1, 1,         // z = +1
    -1, -1, -1, -1, 1, -1, 1, 1, -1, 1, -1, -1,     // z = -1
    -1, 1, -1, -1, 1, 1, 1, 1, 1, 1, 1, -1,         // y = +1
    -1, -1, -1, 1, -1, -1, 1, -1, 1, -1, -1, 1,     // y = -1
    1, -1, -1, 1, 1, -1, 1, 1, 1, 1, -1, 1,         // x = +1
    -1, -1, -1, -1, -1, 1, -1, 1, 1, -1, 1, -1,     // x = -1
};

const GLuint indices[36] = {
    0, 1, 2, 0, 2, 3,
    4, 5, 6, 4, 6, 7,
    8, 9, 10, 8, 10, 11,
    12, 13, 14, 12, 14, 15,
    16, 17, 18, 16, 18, 19,
    20, 21, 22, 20, 22, 23,
};

} // namespace

Skybox::Skybox(const Scene& scene, const Config& config)
    : scene(scene)
{
    {
        // The six faces are decoded one after another into blocks of the same sizes.
        const PictureMemory reused;
        textures.push_back(loadCubeMap(config.skyboxTexturePaths));
    }

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    vertexBuffer = uploadAttribute(0, 3, positions, std::size(positions));
    indexBuffer = uploadIndices(indices, std::size(indices));
    indexCount = static_cast<GLsizei>(std::size(indices));

    glBindVertexArray(0);
}

void Skybox::draw(const glm::mat4& viewProjection, const ProgramSet& programs) const
{
    // The sky never hides what is drawn after it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray);

    // A pure translation to the eye: the sky shows no parallax however the camera moves.
    glm::mat4 model(1.0f);
    model[3] = glm::vec4(scene.camera.eye, 1.0f);
    const glm::mat4 mvp = viewProjection * model;
    glUniformMatrix4fv(programs.skyMvpMatrix, 1, GL_FALSE, glm::value_ptr(mvp));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, textures[0]);
    glUniform1i(programs.skySampler, 0);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}
