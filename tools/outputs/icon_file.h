// The program's icon for Windows: an icon file (.ico) with the globe at each size Windows shows.
#pragma once

#include "basics/raster.h"

#include <string>
#include <vector>

// One picture of an icon file: RGBA pixels, square, at most 256 px across. With `pngFile` set, the
// entry holds that file's bytes (it must hold the same pixels); without, a 32-bit bitmap.
struct IconPicture {
    Raster pixels;
    std::string pngFile;
};

// The bytes of an icon file with the pictures' entries in the order given. A bitmap entry keeps the
// straight alpha in its fourth channel, which Windows draws by, and the one-bit mask (set where the
// pixel is fully transparent) that readers of the older form draw by.
std::string iconFileBytes(const std::vector<IconPicture>& pictures);
