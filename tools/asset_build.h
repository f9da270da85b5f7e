// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#pragma once

#include <string>
#include <vector>

// The relief (10800 px across) is worked into heights, water and sea depth at 4096 x 2048. Each map is
// then written as wide as what it shows needs, since start-up decodes, uploads and mipmaps every
// pixel: the day and night maps keep their pictures' 2700 px, which at the nearest zoom are already
// magnified some four times; the relief matches them; the water mask's coastlines and the clouds
// (from a 1024 px source) need no more than 2048; sea depth is smooth.
constexpr int mapWidth = 4096;
constexpr int normalMapWidth = 2700;
constexpr int waterMapWidth = 2048;
constexpr int cloudMapWidth = 2048;
constexpr int seaDepthMapWidth = 1024;
// Sky faces: at the widest view one texel covers about 1.4 screen pixels at a face's centre, less
// towards its edges, which keeps stars crisp at 60 % of the start-up cost of 2048 px faces.
constexpr int skyFaceSize = 1536;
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
