// Joining the tiles of a tiled map where their pictures do not meet.
#pragma once

#include "basics/raster.h"

// Closes the steps along the borders of a `columns` x `rows` grid of equal tiles, the wrap
// included. The tiles' last pixels at a border are first levelled to those inside them. The median
// step across a border over a short stretch is the tiles' mismatch (their own detail, and what one
// side alone shows, drop out); it is split between the two sides and faded out over
// `band` pixels on each, so the mismatch turns into a gentle slope and the detail stays untouched.
// A large mismatch is faded out over a wider band, as a gain on the brighter side. What is left
// from pixel to pixel is cross-faded over the few pixels next to the border.
void joinTiles(Raster& map, int columns, int rows, int band);
