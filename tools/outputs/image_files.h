// Writes rasters as the JPEG and PNG files of the runtime layout.
#pragma once

#include "basics/raster.h"

#include <string>

// How finely a JPEG keeps its colour: full (4:4:4) for normal vectors and star colours, which must not
// smear (at half, a relief normal map's mean error doubles, to 1.9 degrees); half (4:2:0) for
// photographs, which the viewer decodes about a quarter faster; grey, one plane and no colour, for a
// one-channel raster. 4:2:2 is not offered: the viewer's decoder is slower on it than on full or half.
// A one-channel raster written at full or half takes its value in all three colours, with chroma that
// is flat and costs almost nothing in the file. Apart, for a map whose colours hold values of their
// own (the water map's sharp mask in red, its smoother roughness in green), codes red, green and blue
// each on its own rather than as brightness and colour, red at full resolution and green and blue at
// half, rounded at the colour's steps: as many planes to decode as half, and nothing of one colour
// rounds into another. Brightness and colour would mix them: a coast, a step in red, then rounds
// into the green by up to a fifth of its range at half, and even at full its streaks cost ten times
// the bits and show in the red.
enum class Chroma { full, half, grey, apart };

// Baseline JPEG through libjpeg-turbo, with optimised Huffman tables and no restart markers, the form
// the viewer's decoder (SFML's) reads fastest: a progressive file takes it half as long again to twice
// as long, restart markers gain nothing on its one thread, and optimised tables make the file up to a
// tenth smaller at no cost. At 8192 x 4096, qualities 80 to 90 decode within the machine's noise of each
// other and 95 costs a finely detailed map (the clouds) about a sixth more, so `quality` is chosen by
// the picture.
void writeJpeg(const Raster& raster, const std::string& path, int quality, Chroma chroma);

// PNG with an alpha channel; `raster` holds four channels of straight (not premultiplied) alpha.
void writePng(const Raster& raster, const std::string& path);

// Writes `bytes` to `path` through a temporary file in the same directory, so that an interrupted run
// never leaves a truncated file that looks up to date.
void writeFileAtomically(const std::string& path, const std::string& bytes);

unsigned char toByte(float value);
