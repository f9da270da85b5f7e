// Adding up the bytes behind the frame's OpenGL objects.
#include "frame_memory.h"

#include "bench_report.h"

#include <GL/glew.h>

namespace {

// RGBA8 bytes of every mipmap level of one image of the texture bound to target.
std::uint64_t levelChainBytes(GLenum target, GLenum image)
{
    std::uint64_t bytes = 0;
    for (GLint level = 0;; ++level) {
        // Both sizes start at zero for each level, so a query that writes nothing also ends the
        // loop.
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(image, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(image, level, GL_TEXTURE_HEIGHT, &height);
        if (width == 0 || height == 0) {
            break;
        }
        // Widened before multiplying, so the product is 64-bit: a 4096 x 2048 level counts
        // 33554432 bytes.
        bytes += static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
        // A texture without a mipmap chain ends at level 0.
        GLint minFilter = 0;
        // The filter belongs to the whole texture, so it is asked of target, while the sizes above
        // are asked of image, which is a single face for a cube map.
        glGetTexParameteriv(target, GL_TEXTURE_MIN_FILTER, &minFilter);
        if (minFilter == GL_LINEAR || minFilter == GL_NEAREST) {
            break;
        }
    }
    return bytes;
}

std::uint64_t textureBytes(GLuint texture)
{
    // Uses whichever texture unit is active and leaves nothing bound there; frameMemory selects
    // unit 0 first.
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::uint64_t bytes = levelChainBytes(GL_TEXTURE_2D, GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return bytes;
}

std::uint64_t cubeMapBytes(GLuint texture)
{
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    std::uint64_t bytes = 0;
    // The six face constants are consecutive, so adding 0 to 5 to the first reaches each face.
    for (GLenum face = 0; face < 6; ++face) {
        bytes += levelChainBytes(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return bytes;
}

std::uint64_t bufferBytes(GLenum target, GLuint buffer)
{
    GLint size = 0;
    glBindBuffer(target, buffer);
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    glBindBuffer(target, 0);
    return static_cast<std::uint64_t>(size);
}

} // namespace

std::vector<MemoryItem> frameMemory(const Scene& scene)
{
    std::vector<MemoryItem> items;
    glActiveTexture(GL_TEXTURE0);

    // planetMapName has names for six units, so the loop stops there even if the Earth holds more
    // textures.
    for (size_t i = 0; i < scene.earth.textures.size() && i < 6; ++i) {
        items.push_back({planetMapName(i), textureBytes(scene.earth.textures[i])});
    }
    items.push_back({"sky cube map", cubeMapBytes(scene.skybox.textures[0])});
    items.push_back({"help picture", textureBytes(scene.helpTexture)});

    std::uint64_t glow = 0;
    for (GLuint texture : scene.earth.targetTextures) {
        glow += textureBytes(texture);
    }
    items.push_back({"glow targets", glow});

    // The window is multisampled: each sample has its colour and its packed depth and stencil;
    // the resolved colour is what is presented.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(scene.viewportWidth) * static_cast<std::uint64_t>(scene.viewportHeight);
    // GL_SAMPLES is 0 without multisampling, yet a pixel still has one colour and one depth and
    // stencil value.
    const std::uint64_t perSample = samples > 0 ? static_cast<std::uint64_t>(samples) : 1;
    // With 4 samples a pixel takes 4 * 8 + 4 = 36 bytes, so 1920 x 1080 gives 74649600 bytes; with
    // one sample it takes 12.
    items.push_back({"window buffers", pixels * (perSample * (4 + 4) + 4)});

    const Earth& earth = scene.earth;
    // The index buffer is measured through GL_ARRAY_BUFFER too: a buffer may be bound to either
    // target, and this one leaves the vertex array's element binding alone.
    const std::uint64_t mesh = bufferBytes(GL_ARRAY_BUFFER, earth.positionBuffer) +
        bufferBytes(GL_ARRAY_BUFFER, earth.normalBuffer) + bufferBytes(GL_ARRAY_BUFFER, earth.texCoordBuffer) +
        bufferBytes(GL_ARRAY_BUFFER, earth.tangentBuffer) + bufferBytes(GL_ARRAY_BUFFER, earth.bitangentBuffer) +
        bufferBytes(GL_ARRAY_BUFFER, earth.indexBuffer);
    items.push_back({"sphere mesh", mesh});
    return items;
}
