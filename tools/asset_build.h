// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#pragma once

#include <string>
#include <vector>

// The relief (10800 px across) is worked into heights, water and sea depth at 4096 x 2048. Each map is
// then written as wide as what it shows needs, since start-up decodes, uploads and mipmaps every
// pixel: the day, night and cloud maps carry the 8064 px of their tiles at 8192 (at the nearest zoom
// a texel is then little more than a screen pixel); the relief matches the older 2700 px pictures;
// the water mask's coastlines need no more than 2048; sea depth is smooth.
constexpr int mapWidth = 4096;
constexpr int imageryMapWidth = 8192;
constexpr int normalMapWidth = 2700;
constexpr int waterMapWidth = 2048;
constexpr int seaDepthMapWidth = 1024;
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
