// Writes rasters as the JPEG and PNG files of the runtime layout.
#pragma once

#include "raster.h"

#include <string>

// Baseline JPEG through libjpeg-turbo. One-channel rasters become grey JPEGs, which the viewer decodes
// about three times faster than colour ones; colour rasters keep full chroma resolution (4:4:4), so
// normal vectors and star colours are not smeared.
void writeJpeg(const Raster& raster, const std::string& path, int quality);

// PNG with an alpha channel; `raster` holds four channels of straight (not premultiplied) alpha.
void writePng(const Raster& raster, const std::string& path);

// Writes `bytes` to `path` through a temporary file in the same directory, so that an interrupted run
// never leaves a truncated file that looks up to date.
void writeFileAtomically(const std::string& path, const std::string& bytes);

unsigned char toByte(float value);
