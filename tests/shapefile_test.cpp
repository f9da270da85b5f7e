// Polygons read from shapefiles the test writes, and filled onto the map grid: a square off the pixel
// grid, a polygon with a hole, one across the date line, a ring round the pole and damaged files.
#include "readers/shapefile.h"
#include "steps/polygon_raster.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Ring = std::vector<LonLat>;

// Appends the most significant byte first, the order used for the file code, the lengths and the
// record numbers. For example 9994, hexadecimal 270A, becomes 00 00 27 0A. The cast to unsigned
// keeps the sign out of the shifts.
void putBig(std::string& bytes, std::int32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift & 0xff);
}

// Appends the least significant byte first: 5 becomes 05 00 00 00. The argument's type picks the
// overload, so an integer adds 4 bytes and a double 8.
void putLittle(std::string& bytes, std::int32_t value)
{
    for (int shift = 0; shift <= 24; shift += 8)
        bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift & 0xff);
}

void putLittle(std::string& bytes, double value)
{
    // Copying the bits into an integer lets the shifts fix the byte order, whatever order the host
    // stores a double in.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift <= 56; shift += 8)
        bytes += static_cast<char>(bits >> shift & 0xff);
}

// A polygon shapefile as the format lays it out, one record per polygon, an empty list a null record.
std::string shapefile(const std::vector<std::vector<Ring>>& polygons, std::int32_t shapeType = 5)
{
    // The records are built first because the header has to state the length of the whole file.
    std::string records;
    std::int32_t number = 1;
    for (const std::vector<Ring>& polygon : polygons) {
        std::string content;
        // A null record's content is this type 0 alone, 4 bytes.
        putLittle(content, polygon.empty() ? 0 : shapeType);
        if (!polygon.empty()) {
            // The box is the whole world for every polygon, not its true bounds.
            for (double bound : {-180.0, -90.0, 180.0, 90.0})
                putLittle(content, bound);
            putLittle(content, static_cast<std::int32_t>(polygon.size()));
            std::int32_t points = 0;
            for (const Ring& ring : polygon)
                points += static_cast<std::int32_t>(ring.size());
            putLittle(content, points);
            // Each part is given by the index of its first point in the shared list: two rings of
            // five points get 0 and 5.
            std::int32_t first = 0;
            for (const Ring& ring : polygon) {
                putLittle(content, first);
                first += static_cast<std::int32_t>(ring.size());
            }
            for (const Ring& ring : polygon)
                for (const LonLat& point : ring) {
                    putLittle(content, point.longitude);
                    putLittle(content, point.latitude);
                }
        }
        // Null records take a number too; counting starts at 1.
        putBig(records, number++);
        // Lengths are in 16-bit words and leave out the record's own 8-byte header. One ring of
        // five points takes 4 + 32 + 4 + 4 + 4 + 80 = 128 bytes, so 64 words.
        putBig(records, static_cast<std::int32_t>(content.size() / 2));
        records += content;
    }
    std::string header;
    putBig(header, 9994);
    for (int i = 0; i < 5; ++i)
        putBig(header, 0);
    // This length does count the 100-byte header: with that single record the file has 100 + 8 +
    // 128 = 236 bytes, or 118 words.
    putBig(header, static_cast<std::int32_t>((100 + records.size()) / 2));
    putLittle(header, 1000);
    putLittle(header, shapeType);
    // These must be written as 0.0: a plain 0 would pick the 4-byte overload and leave the header
    // 32 bytes short of 100.
    for (int i = 0; i < 8; ++i)
        putLittle(header, 0.0);
    return header + records;
}

// Outer rings clockwise, holes anticlockwise, as the format has them.
const Ring offGridSquare = {{11, 11.25}, {11, 21.25}, {21, 21.25}, {21, 11.25}, {11, 11.25}};
const Ring outer = {{-60, -30}, {-60, 0}, {-30, 0}, {-30, -30}, {-60, -30}};
const Ring hole = {{-50, -20}, {-40, -20}, {-40, -10}, {-50, -10}, {-50, -20}};
// The step from 170 to -170 is meant as 20 degrees over the date line, not 340 degrees back.
const Ring acrossTheDateLine = {{170, 40}, {170, 50}, {-170, 50}, {-170, 40}, {170, 40}};
// Three steps of 120 degrees east add up to a full turn, so the ring encloses the pole although no
// point lies on it.
const Ring roundTheSouthPole = {{0, -75}, {120, -75}, {-120, -75}, {0, -75}};

// Sums the covered area in pixels; x1 and y1 are exclusive.
double total(const Raster& coverage, int x0, int x1, int y0, int y1)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            sum += coverage.at(x, y);
    return sum;
}

} // namespace

TEST(Shapefile, ReadsEveryPolygonWithItsPartsAndSkipsNullRecords)
{
    const TempDir dir;
    const std::string path = dir.write("land.shp", shapefile({{offGridSquare}, {}, {outer, hole}, {acrossTheDateLine}}));
    const std::vector<ShapePolygon> polygons = readShapePolygons(path);
    // Four records go in and the null one yields no polygon, so index 1 is the polygon with the
    // hole.
    ASSERT_EQ(polygons.size(), 3u);
    ASSERT_EQ(polygons[1].rings.size(), 2u);
    EXPECT_EQ(polygons[1].rings[1].size(), hole.size());
    EXPECT_EQ(polygons[1].rings[1][2].longitude, -40.0);
    EXPECT_EQ(polygons[1].rings[1][2].latitude, -10.0);
    // The longitude comes back as stored, not unwrapped to 190.
    EXPECT_EQ(polygons[2].rings[0][2].longitude, -170.0);
}

TEST(Shapefile, PolygonsFillTheirExactAreaWithTheirHolesOpen)
{
    // 5 degrees a pixel: pixel x covers longitudes from -180 + 5x, row y latitudes from 90 - 5y down.
    const TempDir dir;
    const Raster coverage = polygonCoverage(readShapePolygons(dir.write("land.shp", shapefile({{offGridSquare}, {outer, hole}}))), 72, 36);

    // The square spans columns 38.2 to 40.2 and rows 13.75 to 15.75.
    EXPECT_NEAR(coverage.at(38, 13), 0.8 * 0.25, 1e-5);
    EXPECT_NEAR(coverage.at(39, 14), 1.0, 1e-5);
    EXPECT_NEAR(coverage.at(40, 15), 0.2 * 0.75, 1e-5);
    EXPECT_EQ(coverage.at(41, 14), 0.0f);
    // 2 by 2 pixels. The window is wider than the square, so coverage spilt around it would show
    // in the sum.
    EXPECT_NEAR(total(coverage, 36, 44, 10, 20), 4.0, 1e-4);

    // Columns 24 to 30 and rows 18 to 24, with the hole at columns 26, 27 and rows 20, 21.
    EXPECT_EQ(coverage.at(24, 18), 1.0f);
    EXPECT_EQ(coverage.at(26, 20), 0.0f);
    EXPECT_EQ(coverage.at(27, 21), 0.0f);
    // 6 by 6 pixels less the 2 by 2 hole.
    EXPECT_NEAR(total(coverage, 20, 34, 16, 26), 32.0, 1e-4);
}

TEST(Shapefile, RingsAcrossTheDateLineOrRoundAPoleFillBothEdgesOfTheMap)
{
    const TempDir dir;
    const Raster coverage = polygonCoverage(readShapePolygons(dir.write("land.shp", shapefile({{acrossTheDateLine}, {roundTheSouthPole}}))), 72, 36);
    // Longitude 170 is the left edge of column 70 and -170 the right edge of column 1; latitudes
    // 50 to 40 are rows 8 and 9.
    for (int x : {0, 1, 70, 71})
        EXPECT_EQ(coverage.at(x, 8), 1.0f) << "column " << x;
    EXPECT_EQ(coverage.at(2, 8), 0.0f);
    EXPECT_EQ(coverage.at(69, 8), 0.0f);
    // The first ring covers 4 columns by 2 rows; 75 S is the top of row 33, which leaves three
    // full rows.
    EXPECT_NEAR(total(coverage, 0, 72, 0, 36), 8.0 + 72 * 3, 1e-3) << "20 by 10 degrees, and every pixel south of 75 S";
    EXPECT_EQ(coverage.at(36, 35), 1.0f);
    EXPECT_EQ(coverage.at(36, 32), 0.0f);
}

TEST(Shapefile, DamagedFilesNameTheirFault)
{
    const std::string good = shapefile({{offGridSquare}});
    std::string wrongCode = good;
    // Clears the low byte of the big-endian file code.
    wrongCode[3] = 0;
    std::string lines = shapefile({{offGridSquare}}, 3);
    std::string cut = good.substr(0, good.size() - 20);
    // The header now states the shortened length, 216 bytes or 108 words, so the fault is found at
    // the record, whose 64 words no longer fit. The braced list keeps the zero bytes, at which a C
    // string would end.
    cut.replace(24, 4, std::string{0, 0, 0, static_cast<char>(cut.size() / 2)});
    std::string badPart = good;
    // 100 bytes of file header, 8 of record header, then 44 of type, box and two counts lead to
    // the first part index.
    badPart.replace(100 + 8 + 44, 4, std::string{9, 0, 0, 0}); // the ring starts at point 9 of 5
    const std::string projected = shapefile({{{{11, 11.25}, {11, 2100000.0}, {21, 21.25}, {11, 11.25}}}});
    const struct {
        const char* name;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"projected coordinates", projected, "a point outside the longitudes and latitudes at byte 172"},
        {"wrong code", wrongCode, "no shapefile code at byte 0"},
        {"polylines", lines, "shape type 3 where polygons (5) were expected at byte 32"},
        {"cut short", good.substr(0, good.size() - 20), "a length of " + std::to_string(good.size()) + " bytes in the header for " + std::to_string(good.size() - 20) + " bytes at byte 24"},
        {"cut short, header mended", cut, "a record of 64 words at byte 100"},
        {"part beyond the points", badPart, "a polygon part that is not a closed ring of at least three points at byte 108"},
        {"empty", "", "the file ends early at byte 0"},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.write("damaged.shp", c.bytes);
        try {
            readShapePolygons(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const std::string& message) {
            EXPECT_EQ(message, "Could not read the shapefile " + path + ": " + c.fault) << c.name;
        }
    }
    // A file that can't be opened has a message of its own, with no byte position.
    try {
        readShapePolygons((dir.path / "absent.shp").string());
        ADD_FAILURE() << "an absent file read without complaint";
    } catch (const std::string& message) {
        EXPECT_EQ(message, "Could not open the shapefile " + (dir.path / "absent.shp").string());
    }
}
