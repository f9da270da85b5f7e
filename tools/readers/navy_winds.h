// The winds over the sea in August: the US Navy's monthly analyses of the surface wind that the
// Ferret data sets carry, a classic netCDF file.
#pragma once

#include <string>
#include <vector>

namespace source {
// Fleet Numerical Oceanography Center's surface winds, 2.5 degrees, each month of 1982 to 1992.
constexpr const char* navyWinds = "ferret-vis/data/monthly_navy_winds.cdf";
} // namespace source

// A wind field on a grid of whole degrees: columns from `firstLongitude` eastwards, wrapping once
// round the globe, rows from `firstLatitude` northwards, `spacing` degrees apart.
struct WindField {
    int columns = 0;
    int rows = 0;
    double firstLongitude = 0.0;
    double firstLatitude = 0.0;
    double spacing = 0.0;
    // Metres per second, row by row; towards the east and the north.
    std::vector<float> east;
    std::vector<float> north;
    // The mean of each August's wind speed.
    std::vector<float> speed;
};

// The mean of every August in the file. Throws a text failure naming the file when it is not a
// classic netCDF file with the navy winds' axes and variables.
WindField augustWinds(const std::string& path);
