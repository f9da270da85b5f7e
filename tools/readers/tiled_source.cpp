// Reading a map that a package ships as a grid of square tiles into one equirectangular raster.
#include "readers/tiled_source.h"

#include <SFML/Graphics/Image.hpp>

// Names the tiles of a map and joins them into one raster. readTiles goes through the grid row by
// row, takes each path from tilePath, whose file numbers count columns from 1, and copies the
// tile's core to its place in the map.
std::string TiledSource::tilePath(int row, int column) const
{
    return directory + "/" + prefix + rowNames[static_cast<std::size_t>(row)] + std::to_string(column + 1) + ".png";
}

std::vector<std::string> TiledSource::tilePaths() const
{
    std::vector<std::string> paths;
    for (int row = 0; row < static_cast<int>(rowNames.size()); ++row) {
        for (int column = 0; column < columns; ++column) {
            paths.push_back(tilePath(row, column));
        }
    }
    return paths;
}

Raster readTiles(const std::string& dataRoot, const TiledSource& source, const std::vector<int>& channels)
{
    // A 2048 pixel tile with a margin of 16 has a core of 2016, so 2 rows of 4 tiles make a map of
    // 8064 x 4032.
    const int core = source.coreSize();
    const int count = static_cast<int>(channels.size());
    Raster map(core * source.columns, core * static_cast<int>(source.rowNames.size()), count);
    for (int row = 0; row < static_cast<int>(source.rowNames.size()); ++row) {
        for (int column = 0; column < source.columns; ++column) {
            const std::string path = dataRoot + "/" + source.tilePath(row, column);
            sf::Image image;
            const auto size = static_cast<unsigned int>(source.tileSize);
            // The copy below computes offsets from tileSize, so a smaller picture would be read
            // past its end.
            if (!image.loadFromFile(path) || image.getSize() != sf::Vector2u(size, size)) {
                throw std::string("Could not decode map tile " + path);
            }
            const sf::Uint8* pixels = image.getPixelsPtr();
            for (int y = 0; y < core; ++y) {
                const std::size_t sourceRow = static_cast<std::size_t>(y + source.margin) * size;
                for (int x = 0; x < core; ++x) {
                    // sf::Image holds four bytes a pixel whatever the file's format, so `channels`
                    // may only name 0 to 3.
                    const sf::Uint8* pixel = pixels + (sourceRow + static_cast<std::size_t>(x + source.margin)) * 4;
                    for (int c = 0; c < count; ++c) {
                        map.at(column * core + x, row * core + y, c) = pixel[channels[static_cast<std::size_t>(c)]] / 255.0f;
                    }
                }
            }
        }
    }
    return map;
}
