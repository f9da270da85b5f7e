// The whole set of runtime models and pictures: what is written, from what, and when it is up to date.
#include "outputs/asset_build.h"

#include "outputs/globe_icon.h"
#include "outputs/help_picture.h"
#include "outputs/icon_file.h"
#include "outputs/image_files.h"
#include "outputs/planet_maps.h"
#include "outputs/sky_cube.h"
#include "outputs/sphere_mesh.h"
#include "outputs/water_mask.h"
#include "readers/milky_way.h"
#include "readers/source_files.h"
#include "readers/star_catalogue.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

const char* const skyNames[] = {
    "Skybox_right1.jpg", "Skybox_left2.jpg", "Skybox_top3.jpg",
    "Skybox_bottom4.jpg", "Skybox_front5.jpg", "Skybox_back6.jpg",
};

void report(const std::string& what)
{
    std::printf("veltora_assets: %s\n", what.c_str());
    std::fflush(stdout);
}

} // namespace

std::vector<std::string> assetNames()
{
    std::vector<std::string> names = {
        "day.jpg", "night.jpg", "normals.jpg", "water.jpg", "clouds.jpg", "seadepth.jpg", "sphere.obj",
    };
    names.insert(names.end(), std::begin(skyNames), std::end(skyNames));
    for (const int size : desktopIconSizes) {
        names.push_back(iconName(size));
    }
    names.insert(names.end(), {"veltora.ico", "help.png", "SOURCES.txt"});
    return names;
}

std::string iconName(int size)
{
    return "veltora-icon-" + std::to_string(size) + ".png";
}

bool assetsUpToDate(const std::string& dataRoot, const std::string& outputDirectory, const std::string& toolPath)
{
    std::error_code error;
    fs::file_time_type newestInput = fs::last_write_time(toolPath, error);
    if (error) {
        return false;
    }
    for (const SourceFile& file : sourceFiles()) {
        const fs::file_time_type time = fs::last_write_time(fs::path(dataRoot) / file.path, error);
        if (error) {
            return false;
        }
        newestInput = std::max(newestInput, time);
    }
    for (const std::string& name : assetNames()) {
        const fs::file_time_type time = fs::last_write_time(fs::path(outputDirectory) / name, error);
        if (error || time < newestInput) {
            return false;
        }
    }
    return true;
}

void writeAssets(const std::string& dataRoot, const std::string& outputDirectory)
{
    fs::create_directories(outputDirectory);
    const auto output = [&](const std::string& name) { return (fs::path(outputDirectory) / name).string(); };

    report("building the planet maps");
    // The maps are let go before the sky is built, so that the two never sit in memory together.
    // Start-up decodes every map, so each is written in the form the viewer decodes fastest for what
    // it holds (image_files.h): photographs in half chroma, the normal vectors in full. Quality barely
    // moves the decode time; it is set by the picture: the normals keep their angles to a degree on
    // average at 95, the masks and the photographs show no block edges at the nearest zoom at 90 to 92.
    // The large one-channel map, the clouds, goes out as a colour picture in half chroma, not grey:
    // decoded, a grey picture's one plane and its output (32 and 128 MiB at 8192 x 4096) leave a freed
    // run too small for the map's texture with its mipmaps (171 MiB), which then takes new memory
    // above them; colour adds its two quarter-size planes, the texture fits where the decoder was, and
    // start-up holds 80 MiB less at its peak for about 20 ms more decoding per map. The water map
    // holds the mask and the roughness in its colours, coded apart with the roughness at half
    // resolution: 2.8 MB, against 1.4 MB for the mask alone in half chroma and 15 MB with the colours
    // as brightness and colour at full, and a tenth more decoding than the mask alone.
    {
        const PlanetMaps maps(dataRoot, mapWidth);
        writeJpeg(maps.day, output("day.jpg"), 92, Chroma::half);
        writeJpeg(maps.night, output("night.jpg"), 92, Chroma::half);
        writeJpeg(maps.normals, output("normals.jpg"), 95, Chroma::full);
        writeJpeg(waterMap(maps.water, maps.roughness), output("water.jpg"), 90, Chroma::apart);
        writeJpeg(maps.clouds, output("clouds.jpg"), 90, Chroma::half);
        writeJpeg(resizeMap(maps.seaDepth, seaDepthMapWidth, seaDepthMapWidth / 2), output("seadepth.jpg"), 90, Chroma::grey);
        // Windows expects its 256 px picture as a PNG file's bytes; the smaller ones are bitmaps, the
        // form every version reads. The icon file is written here rather than by an image converter,
        // whose choice of form may change from one version to the next.
        std::map<int, IconPicture> icons;
        for (const int size : desktopIconSizes) {
            IconPicture& icon = icons[size];
            icon.pixels = globeIcon(maps, size);
            writePng(icon.pixels, output(iconName(size)));
        }
        std::vector<IconPicture> windowsIcon;
        for (const int size : windowsIconSizes) {
            windowsIcon.push_back(icons[size]);
            if (size == 256) {
                windowsIcon.back().pngFile = output(iconName(size));
            }
        }
        writeFileAtomically(output("veltora.ico"), iconFileBytes(windowsIcon));
    }

    report("building the sphere");
    writeFileAtomically(output("sphere.obj"), SphereMesh(sphereRings).objText());

    int matched = 0;
    const std::vector<Star> stars = readStars(dataRoot + "/" + source::brightStars, dataRoot + "/" + source::spectralTypes, matched);
    report("building the sky from " + std::to_string(stars.size()) + " catalogue stars, " + std::to_string(matched) + " coloured by spectral type, over the Milky Way photograph");
    const SkyCube sky(stars, MilkyWay(dataRoot + "/" + source::milkyWay, stars), skyFaceSize);
    // Colour at half resolution, as in the day and night maps: a star keeps its own colour over its
    // two texels, and the faces, the largest pictures of the start-up, decode a third faster.
    for (int face = 0; face < 6; ++face) {
        writeJpeg(sky.faces[static_cast<std::size_t>(face)], output(skyNames[face]), 90, Chroma::half);
    }

    report("building the help picture");
    writePng(helpPicture(dataRoot + "/" + source::font, dataRoot + "/" + source::boldFont, helpWidth, helpHeight), output("help.png"));
    writeFileAtomically(output("SOURCES.txt"), sourcesText());
}
