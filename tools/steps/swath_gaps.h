// Mending the gaps between a cloud composite's satellite swaths.
#pragma once

#include "basics/raster.h"

// `cover` is a cloud cover map (0 clear sky, 1 opaque cloud) composited from satellite swaths. Where
// two swaths left a strip of the globe unseen, the composite holds no cloud at all: a band of
// exactly clear sky a few to a few dozen texels wide, cut with straight edges through the faint
// haze on either side, which reads as a dark strip in the veil. Such a gap is told from real clear
// sky by its shape: along each row a run of clear texels no wider than a gap, with faint haze on
// both sides of it, the runs touching from row to row for many rows on end, and a straight edge on
// one side at least (real clear sky is ragged). Each texel of a gap, its edges included, is given,
// in place, the haze beside it, running linearly from one side of the gap to the other.
void fillSwathGaps(Raster& cover);
