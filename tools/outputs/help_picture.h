// The help picture: every key and mouse binding in a dark panel at the left edge of a transparent screen.
#pragma once

#include "basics/raster.h"

#include <string>

// RGBA with straight alpha, width x height pixels; the text is DejaVu Sans rendered by FreeType with
// antialiased coverage. The panel stays within the left third, clear of the globe in the middle.
Raster helpPicture(const std::string& regularFont, const std::string& boldFont, int width, int height);
