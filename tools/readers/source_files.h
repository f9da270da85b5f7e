// The Debian package data the asset tool reads, with the package and the licence of each file.
#pragma once

#include <string>
#include <vector>

// Paths below the data root (normally /usr/share). The Visible Earth tiles are in visible_earth.h;
// marble's day and night pictures are the grade the new day and night maps take.
namespace source {
constexpr const char* dayMap = "marble/data/maps/earth/bluemarble/bluemarble.jpg";
constexpr const char* nightMap = "marble/data/maps/earth/citylights/citylights.jpg";
// Natural Earth's 1:10 m land polygons; the larger lakes are holes in them.
constexpr const char* landPolygons = "magics/10m/ne_10m_land.shp";
constexpr const char* brightStars = "xplanet/stars/BSC";
constexpr const char* spectralTypes = "openuniverse/data/stars.dat";
constexpr const char* milkyWay = "stellarium/textures/milkyway.png";
constexpr const char* font = "fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* boldFont = "fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The relief mosaic: level 3 of the relief theme, 8 rows of 16 tiles of 675 pixels, row 0 at the north
// pole and column 0 at longitude -180.
constexpr int reliefRows = 8;
constexpr int reliefColumns = 16;
constexpr int reliefTileSize = 675;
std::string reliefTile(int row, int column);
} // namespace source

struct SourceFile {
    std::string path;     // below the data root
    std::string package;  // the Debian package that installs it
    std::string licence;  // as its package states it
};

// Every file the tool reads, relief tiles included.
std::vector<SourceFile> sourceFiles();

// Throws a message naming each missing file and the packages to install when any source is absent.
void requireSources(const std::string& dataRoot);

// The text of SOURCES.txt: every source with its package and licence, and what was made of it.
std::string sourcesText();
