// Reading a map that a package ships as a grid of square tiles into one equirectangular raster.
#pragma once

#include "basics/raster.h"

#include <string>
#include <vector>

// A grid of tiles `rows` x `columns`, row 0 at the north and column 0 at 180 W. Each tile repeats
// `margin` pixels of its neighbours' picture along each of its edges (so that a renderer's filter
// finds the neighbour there); only the core inside the margins belongs to the map.
struct TiledSource {
    std::string directory; // below the data root
    std::string prefix;    // file name before the row letter and column number
    std::vector<std::string> rowNames;
    int columns = 0;
    int tileSize = 0;
    int margin = 0;

    int coreSize() const { return tileSize - 2 * margin; }
    // The file of one tile, below the data root.
    std::string tilePath(int row, int column) const;
    std::vector<std::string> tilePaths() const;
};

// The cores of every tile side by side, with the chosen channels of each pixel in their order
// (0 to 3: red, green, blue, alpha; a grey picture with alpha reads as grey, grey, grey, alpha).
Raster readTiles(const std::string& dataRoot, const TiledSource& source, const std::vector<int>& channels);
