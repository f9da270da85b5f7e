// The relief of land and sea floor: the grey mosaic of Debian's relief map theme and its height scale.
#include "readers/relief.h"

#include "readers/source_files.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Greys become metres by straight-line interpolation between the legend's stops, and the relief
// tiles become one picture. Loading decodes the tiles one by one into a single byte array whose
// row length is the mosaic width, and the smaller map is averaged from that array. A tile that
// cannot be used ends the load with a thrown std::string, so no partly filled mosaic is returned.
struct HeightStop {
    // Must rise strictly from stop to stop: the search needs sorted stops and the interpolation
    // divides by the gap between neighbours.
    double grey;   // palette position, 0 to 1
    double height; // metres
};

// The legend's stops; the last one extends the 5000 to 7000 m slope to the brightest grey.
const HeightStop heightStops[] = {
    {0.00, -11000}, {0.07, -6500}, {0.14, -4000}, {0.21, -2000}, {0.28, -200}, {0.31, -50},
    {0.38, 0}, {0.45, 50}, {0.52, 200}, {0.59, 500}, {0.70, 1000}, {0.77, 2000},
    {0.83, 3500}, {0.90, 5000}, {0.95, 7000}, {1.00, 9000},
};

} // namespace

double heightFromGrey(double grey)
{
    const double position = std::clamp(grey / 255.0, 0.0, 1.0);
    const HeightStop* upper = std::upper_bound(std::begin(heightStops), std::end(heightStops), position,
                                               [](double value, const HeightStop& stop) { return value < stop.grey; });
    // Only a position of exactly 1 has no stop above it.
    if (upper == std::end(heightStops)) {
        return heightStops[std::size(heightStops) - 1].height;
    }
    // The first stop is at 0 and the position is clamped, so there is a stop below. Grey 127.5
    // gives 0.5, between 0.45 (50 m) and 0.52 (200 m): t is about 0.71 and the height about 157 m.
    const HeightStop* lower = upper - 1;
    const double t = (position - lower->grey) / (upper->grey - lower->grey);
    return lower->height + t * (upper->height - lower->height);
}

int reliefMosaicWidth()
{
    return source::reliefTileSize * source::reliefColumns;
}

int reliefMosaicHeight()
{
    return source::reliefTileSize * source::reliefRows;
}

std::vector<unsigned char> loadReliefMosaic(const std::string& dataRoot)
{
    const int tile = source::reliefTileSize;
    const int mosaicWidth = reliefMosaicWidth();
    const int mosaicHeight = reliefMosaicHeight();
    std::vector<unsigned char> mosaic(static_cast<std::size_t>(mosaicWidth) * static_cast<std::size_t>(mosaicHeight));
    for (int row = 0; row < source::reliefRows; ++row) {
        for (int column = 0; column < source::reliefColumns; ++column) {
            const std::string path = dataRoot + "/" + source::reliefTile(row, column);
            sf::Image image;
            // The copy below reads tile x tile pixels, so a smaller image would be read past its
            // end.
            if (!image.loadFromFile(path) || image.getSize() != sf::Vector2u(static_cast<unsigned int>(tile), static_cast<unsigned int>(tile))) {
                throw std::string("Could not decode relief tile " + path);
            }
            const sf::Uint8* pixels = image.getPixelsPtr();
            for (int y = 0; y < tile; ++y) {
                for (int x = 0; x < tile; ++x) {
                    // SFML's pixels are RGBA, four bytes each; the red byte serves as the grey.
                    mosaic[static_cast<std::size_t>(row * tile + y) * static_cast<std::size_t>(mosaicWidth) + static_cast<std::size_t>(column * tile + x)] =
                        pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tile) + static_cast<std::size_t>(x)) * 4];
                }
            }
        }
    }
    return mosaic;
}

Raster loadRelief(const std::string& dataRoot, int width, int height)
{
    return shrinkGrey(loadReliefMosaic(dataRoot), reliefMosaicWidth(), reliefMosaicHeight(), width, height);
}
