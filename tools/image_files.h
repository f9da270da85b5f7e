// Writes rasters as the JPEG and PNG files of the runtime layout.
#pragma once

#include "raster.h"

#include <string>

// How finely a colour JPEG keeps its colour: full (4:4:4) for normal vectors and star colours, which
// must not smear; half (4:2:0) for photographs, which decode about a third faster.
enum class Chroma { full, half };

// Baseline JPEG through libjpeg-turbo. One-channel rasters become grey JPEGs, which the viewer decodes
// faster than colour ones.
void writeJpeg(const Raster& raster, const std::string& path, int quality, Chroma chroma = Chroma::full);

// PNG with an alpha channel; `raster` holds four channels of straight (not premultiplied) alpha.
void writePng(const Raster& raster, const std::string& path);

// Writes `bytes` to `path` through a temporary file in the same directory, so that an interrupted run
// never leaves a truncated file that looks up to date.
void writeFileAtomically(const std::string& path, const std::string& bytes);

unsigned char toByte(float value);
