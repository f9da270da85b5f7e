// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#pragma once

#include <string>
#include <vector>

// Every planet map is worked at 8192 x 4096, where one texel is about as wide as a screen pixel at the
// nearest zoom: the day, night and cloud maps from the 8064 px of their tiles, the relief normals
// from the relief's 10800 px, the water mask's coastlines from the land polygons. Start-up decodes,
// uploads and mipmaps every pixel, so each map is written only as wide as what it shows needs: sea
// depth, a tint under the water whose source is 8-bit grey in JPEG blocks, keeps half of it.
constexpr int mapWidth = 8192;
constexpr int seaDepthMapWidth = 4096;
// Sky faces: at 1080 p and the viewer's field of view one texel covers 0.94 screen pixels at a
// face's centre, less towards its edges, so that stars are as sharp as the screen shows them.
constexpr int skyFaceSize = 2048;
// Latitude steps of the planet's sphere, pole to pole.
constexpr int sphereRings = 112;
constexpr int helpWidth = 1920;
constexpr int helpHeight = 1080;
// The program's icon, each size drawn at its own size, which keeps the globe's outline sharper than
// a shrunk picture: the sizes desktops' icon themes hold, and the ones Windows' icon file holds,
// largest first as Windows lists them.
constexpr int desktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int windowsIconSizes[] = {256, 128, 64, 48, 32, 24, 16};

// The desktop icon of `size` px, "veltora-icon-<size>.png".
std::string iconName(int size);

// File names written into the models directory.
std::vector<std::string> assetNames();

// True when every output exists and is newer than every source file and than the tool itself.
bool assetsUpToDate(const std::string& dataRoot, const std::string& outputDirectory, const std::string& toolPath);

// Generates every output; reports each step on standard output.
void writeAssets(const std::string& dataRoot, const std::string& outputDirectory);
