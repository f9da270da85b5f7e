// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#pragma once

#include <string>
#include <vector>

// Map size: 4096 x 2048, the relief's detail (10800 px across) carried into normals, water and sea
// depth; the 1024 px clouds are enlarged to it, the day and night maps keep their 2700 px.
constexpr int mapWidth = 4096;
// Sky faces: at 1080 p and the viewer's field of view one texel covers at most a screen pixel, so
// a star is as sharp as the screen can show it.
constexpr int skyFaceSize = 2048;
constexpr int sphereSegments = 256;
constexpr int sphereRings = 128;
constexpr int helpWidth = 1920;
constexpr int helpHeight = 1080;
constexpr int iconSize = 256;

// File names written into the models directory.
std::vector<std::string> assetNames();

// True when every output exists and is newer than every source file and than the tool itself.
bool assetsUpToDate(const std::string& dataRoot, const std::string& outputDirectory, const std::string& toolPath);

// Generates every output; reports each step on standard output.
void writeAssets(const std::string& dataRoot, const std::string& outputDirectory);
