// How far one map's coastlines sit from another's: the offset of best agreement in a window of the
// globe, to about a tenth of a texel.
#pragma once

#include "basics/raster.h"

// A window of the globe in degrees, west to east and south to north.
struct MapWindow {
    const char* name;
    double west;
    double south;
    double east;
    double north;
};

// The shift that carries the reference onto the other map: the other map's features lie `east`
// texels east and `south` texels south of the reference's (negative: west, north). `agreement` is
// the normalised correlation at that shift (1 for a perfect match); `contrast` is the smaller of the
// two windows' standard deviations, near 0 where a window shows no edge to measure by.
struct MapOffset {
    double east;
    double south;
    double agreement;
    double contrast;
};

// Compares two one-channel maps of the same size (land 1, water 0, or any picture whose coastlines
// show as a step) over the window, trying every whole-texel shift up to `reach` each way. Both are
// smoothed a little first so that the agreement peaks smoothly, and the peak is refined with a
// parabola through its neighbours.
MapOffset measureOffset(const Raster& reference, const Raster& other, const MapWindow& window, int reach);
