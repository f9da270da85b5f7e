// Small picture and model files for the GPU resource tests, and a way to read a thrown message.
#pragma once

#include "support/temp_dir.h"

#include <GL/glew.h>

#include <SFML/Graphics/Color.hpp>

#include <functional>
#include <string>
#include <vector>

// Writes a picture whose upper half is `top` and lower half `bottom` (the middle row of an odd
// height belongs to the bottom). The file name's extension chooses the format.
std::string writePicture(const TempDir& dir, const std::string& name, unsigned int width, unsigned int height,
    sf::Color top, sf::Color bottom);

// Six small pictures for the planet's units 0 to 5, each of its own flat colour (planetColour(i)).
std::vector<std::string> writePlanetPictures(const TempDir& dir);
sf::Color planetColour(int unit);

// A triangle in the z = 0 plane, counter-clockwise seen from +z, with texture coordinates.
extern const char* const triangleObj;

// Pointers into the strings, for interfaces that take lists of C strings.
std::vector<const char*> cStrings(const std::vector<std::string>& strings);

// One new name of each kind, kept. Mesa hands out names in increasing order, so a gap between
// the names of two calls shows that something in between made an object of that kind.
struct ObjectNames {
    GLuint texture;
    GLuint buffer;
    GLuint vertexArray;
};
ObjectNames newObjectNames();

// The text of the std::string that the call throws, or "no failure".
std::string failureOf(const std::function<void()>& call);
