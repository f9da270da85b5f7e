// Decoding pictures with SFML and uploading them as textures.
#include "gpu/texture.h"

#include "gpu/driver_defects.h"
#include "gpu/regular_file.h"
#include "gpu/whole_picture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <string>

namespace {

// Decodes a picture that must fit the driver's largest texture of the given kind (queried with
// sizeQuery). A picture that does not fit would upload as nothing and sample as black. Only a
// regular file is decoded, and that is asked before opening: opening a FIFO would wait for a writer.
// A JPEG that ends early or runs into stray bytes is refused before decoding, since some versions
// of the decoder fill in what it lacks and report a whole picture.
sf::Image decodePicture(const char* path, GLenum sizeQuery)
{
    sf::Image image;
    // SFML reports a failed decode on its own error stream; the caller's message is the one the
    // user should see, so SFML's is held back for the call.
    std::streambuf* const previous = sf::err().rdbuf(nullptr);
    const bool decoded = isRegularFile(path) && isWholePicture(path) && image.loadFromFile(path);
    sf::err().rdbuf(previous);

    GLint largest = 0;
    glGetIntegerv(sizeQuery, &largest);
    const sf::Vector2u size = image.getSize();
    if (!decoded || size.x > static_cast<unsigned>(largest) || size.y > static_cast<unsigned>(largest)) {
        throw std::string("Could not load texture file ") + path;
    }
    return image;
}

void uploadLevelZero(GLenum target, const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    glTexImage2D(target, 0, GL_RGBA, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0, GL_RGBA,
        GL_UNSIGNED_BYTE, image.getPixelsPtr());
}

} // namespace

// The renderer does not change while the program runs, so this is decided once, at the first texture.
GLfloat textureAnisotropy()
{
    static const GLfloat anisotropy = [] {
        const GLubyte* renderer = glGetString(GL_RENDERER);
        if (!GLEW_EXT_texture_filter_anisotropic ||
            hasDefect(renderer ? reinterpret_cast<const char*>(renderer) : "", DriverDefect::unboundedAnisotropicFilter)) {
            return 1.0f;
        }
        GLfloat largest = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
        return largest;
    }();
    return anisotropy;
}

GLuint loadTexture(const char* path)
{
    sf::Image image = decodePicture(path, GL_MAX_TEXTURE_SIZE);
    // SFML gives the top row first; OpenGL takes the first row as t = 0.
    image.flipVertically();

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTexture2DSampling();
    uploadLevelZero(GL_TEXTURE_2D, image);
    finishTexture2D();
    return texture;
}

void setTexture2DSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void finishTexture2D()
{
    glGenerateMipmap(GL_TEXTURE_2D);

    const GLfloat anisotropy = textureAnisotropy();
    if (anisotropy > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
}

GLuint loadCubeMap(const std::vector<const char*>& paths)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);

    const size_t faceCount = 6;
    if (paths.size() < faceCount) {
        throw std::string("Not enough texture files for skybox!");
    }
    setCubeMapSampling();
    unsigned int faceSize = 0;
    for (size_t i = 0; i < faceCount; ++i) {
        // A cube face's first row is its top edge as seen from the centre, so the pictures go up unflipped.
        const sf::Image image = decodePicture(paths[i], GL_MAX_CUBE_MAP_TEXTURE_SIZE);
        // OpenGL samples a cube map as black unless its faces are square and all of one size.
        const sf::Vector2u size = image.getSize();
        if (i == 0) {
            faceSize = size.x;
        }
        if (size.x != size.y || size.x != faceSize) {
            throw std::string("Could not load texture file ") + paths[i];
        }
        uploadLevelZero(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), image);
    }
    finishCubeMap();

    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return texture;
}

void setCubeMapSampling()
{
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

void finishCubeMap()
{
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
}
