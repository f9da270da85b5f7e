// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#pragma once

#include <string>
#include <vector>

// The relief (10800 px across) and the land polygons are worked into relief normals, water and sea
// depth at 8192 x 4096, where one texel is about as wide as a screen pixel at the nearest zoom. Each
// map is then written as wide as what it shows needs, since start-up decodes, uploads and mipmaps
// every pixel: the day and night maps keep their pictures' 2700 px; the relief normals and the water
// mask's coastlines keep the full 8192; sea depth, a tint under the water whose source is 8-bit grey
// in JPEG blocks, keeps half of it. The clouds carry fine structure of their own (cloud_cover.h).
constexpr int mapWidth = 8192;
constexpr int seaDepthMapWidth = 4096;
// Sky faces: at 1080 p and the viewer's field of view one texel covers 0.94 screen pixels at a
// face's centre, less towards its edges, so that stars are as sharp as the screen shows them.
constexpr int skyFaceSize = 2048;
// Latitude steps of the planet's sphere, pole to pole.
constexpr int sphereRings = 112;
constexpr int helpWidth = 1920;
constexpr int helpHeight = 1080;
constexpr int iconSize = 256;

// File names written into the models directory.
std::vector<std::string> assetNames();

// True when every output exists and is newer than every source file and than the tool itself.
bool assetsUpToDate(const std::string& dataRoot, const std::string& outputDirectory, const std::string& toolPath);

// Generates every output; reports each step on standard output.
void writeAssets(const std::string& dataRoot, const std::string& outputDirectory);
