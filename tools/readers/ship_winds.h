// The winds over the sea in August as ships reported them: the monthly climatology of the
// Comprehensive Ocean-Atmosphere Data Set (COADS) that the Ferret data sets carry, a classic netCDF
// file.
#pragma once

#include <string>
#include <vector>

namespace source {
// The ships' reports of the sea's surface and the air above it, each month's mean on a 2 degree grid.
constexpr const char* shipWinds = "ferret-vis/data/coads_climatology.cdf";
} // namespace source

// A wind field on a grid of whole degrees: columns from `firstLongitude` eastwards, wrapping once
// round the globe, rows from `firstLatitude` northwards, `spacing` degrees apart.
struct WindField {
    int columns = 0;
    int rows = 0;
    double firstLongitude = 0.0;
    double firstLatitude = 0.0;
    double spacing = 0.0;
    // Metres per second, row by row; towards the east and the north. The mean wind's parts, whose
    // length falls short of the mean speed where the wind turns from day to day (the westerlies).
    std::vector<float> east;
    std::vector<float> north;
    // The mean of the reported speeds, which the waves follow.
    std::vector<float> speed;
    // Whether ships reported from the cell: the land, the seas under ice and some far seas have no
    // reports, and their winds are 0 here.
    std::vector<bool> observed;
};

// August's winds. Throws a text failure naming the file when it is not a classic netCDF file with
// the climatology's axes and wind variables.
WindField augustWinds(const std::string& path);
