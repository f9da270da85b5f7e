// Polygons from an ESRI shapefile (.shp), the format of Natural Earth's vector data.
#pragma once

#include <string>
#include <vector>

struct LonLat {
    double longitude; // degrees east
    double latitude;  // degrees north
};

// One polygon record: its parts are closed rings (first point repeated last). By the format's rule
// outer rings run clockwise and holes anticlockwise, so a non-zero winding fill keeps the holes open.
struct ShapePolygon {
    std::vector<std::vector<LonLat>> rings;
};

// Every polygon record of a .shp file of polygons (shape type 5); null records are skipped. Throws a
// message naming the file and the fault when the file is not such a shapefile, is cut short or holds
// a point outside longitudes -360 to 360 and latitudes -90 to 90.
std::vector<ShapePolygon> readShapePolygons(const std::string& path);
