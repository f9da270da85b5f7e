// Small picture and model files for the GPU resource tests.
#include "support/fixtures.h"

#include <SFML/Graphics/Image.hpp>

#include <stdexcept>

// Makes the inputs that GPU resource tests share: picture files in a test's directory, a triangle
// as OBJ text, new GL names and the text of a thrown string. The planet pictures pass through
// writePicture in the colour planetColour gives for the same index, so a test can tell from the
// index which colour to expect. newObjectNames needs a current GL context with GLEW loaded.
std::string writePicture(const TempDir& dir, const std::string& name, unsigned int width, unsigned int height,
    sf::Color top, sf::Color bottom)
{
    sf::Image image;
    image.create(width, height, bottom);
    // The image starts out all bottom colour and the upper rows are painted over: for height 5, 5
    // / 2 is 2, so rows 0 and 1 become top and rows 2 to 4 stay.
    for (unsigned int y = 0; y < height / 2; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            image.setPixel(x, y, top);
        }
    }
    const std::string path = (dir.path / name).string();
    if (!image.saveToFile(path)) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

sf::Color planetColour(int unit)
{
    const sf::Color colours[6] = {sf::Color(255, 0, 0), sf::Color(0, 255, 0), sf::Color(0, 0, 255),
        sf::Color(255, 255, 0), sf::Color(0, 255, 255), sf::Color(255, 0, 255)};
    return colours[unit];
}

std::vector<std::string> writePlanetPictures(const TempDir& dir)
{
    std::vector<std::string> paths;
    for (int unit = 0; unit < 6; ++unit) {
        const sf::Color colour = planetColour(unit);
        paths.push_back(writePicture(dir, "planet" + std::to_string(unit) + ".png", 2, 2, colour, colour));
    }
    return paths;
}

const char* const triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                "vt 0 0\nvt 1 0\nvt 0 1\n"
                                "f 1/1 2/2 3/3\n";

std::vector<const char*> cStrings(const std::vector<std::string>& strings)
{
    std::vector<const char*> pointers;
    for (const std::string& s : strings) {
        // The pointers hold only while the caller's strings live unchanged.
        pointers.push_back(s.c_str());
    }
    return pointers;
}

ObjectNames newObjectNames()
{
    ObjectNames names = {};
    glGenTextures(1, &names.texture);
    glGenBuffers(1, &names.buffer);
    glGenVertexArrays(1, &names.vertexArray);
    return names;
}

std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::string& message) {
        return message;
    }
    return "no failure";
}
