// Polygons from an ESRI shapefile (.shp), the format of Natural Earth's vector data.
//
// The layout follows the ESRI Shapefile Technical Description (1998): a 100-byte header, then records
// of an 8-byte header and their content. The file code and the lengths are big-endian 32-bit integers
// (lengths count 16-bit words); everything else is little-endian, doubles included.
#include "readers/shapefile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The whole file is read into memory, its header is checked, and then its records are walked from
// front to back, polygon records turning into rings of points. Numbers are fetched by byte offset
// through one bounds-checked accessor, which also holds the path for the messages. The first fault
// throws a std::string, so a caller gets the complete list or nothing. The lengths are compared
// with the real size before the points are read, which keeps the walk inside the file.
constexpr std::int32_t fileCode = 9994;
constexpr std::int32_t formatVersion = 1000;
constexpr std::int32_t nullShape = 0;
constexpr std::int32_t polygonShape = 5;
constexpr std::size_t headerSize = 100;
constexpr std::size_t recordHeaderSize = 8;
constexpr std::size_t polygonFixedSize = 44; // shape type, bounding box, part and point counts

// Bounds-checked reads from the file's bytes; every fault names the file and the byte offset.
class ShapeBytes {
public:
    ShapeBytes(std::string path, std::vector<unsigned char> bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }

    // Puts the number together byte by byte, so the host's own byte order does not matter: 00 00
    // 27 0A gives 0x270A, 9994. The bytes are widened to unsigned first, because shifting a set
    // top bit into a signed int's sign is not portable.
    std::int32_t bigInt(std::size_t offset) const
    {
        const unsigned char* p = at(offset, 4);
        return static_cast<std::int32_t>(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]});
    }

    std::int32_t littleInt(std::size_t offset) const
    {
        const unsigned char* p = at(offset, 4);
        return static_cast<std::int32_t>(std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]});
    }

    double littleDouble(std::size_t offset) const
    {
        const unsigned char* p = at(offset, 8);
        std::uint64_t bits = 0;
        // Runs from the last byte to the first, so the first byte in the file ends up lowest.
        for (int i = 7; i >= 0; --i) {
            bits = bits << 8 | p[i];
        }
        double value = 0.0;
        // Copies the bit pattern; an ordinary conversion would turn the integer's value into a
        // double instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    [[noreturn]] void fail(const std::string& fault, std::size_t offset) const
    {
        throw std::string("Could not read the shapefile " + path_ + ": " + fault + " at byte " + std::to_string(offset));
    }

private:
    const unsigned char* at(std::size_t offset, std::size_t length) const
    {
        // The offset is tested first so that the subtraction cannot wrap, and no sum of offset and
        // length is formed that could overflow.
        if (offset > bytes_.size() || bytes_.size() - offset < length) {
            fail("the file ends early", offset);
        }
        return bytes_.data() + offset;
    }

    std::string path_;
    std::vector<unsigned char> bytes_;
};

ShapeBytes readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::string("Could not open the shapefile " + path);
    }
    // The stream buffer iterators keep bytes that look like white space. The extra parentheses
    // stop the line from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ShapeBytes(path, std::move(bytes));
}

// The polygon record whose content (shape type onwards) starts at `start` and is `length` bytes long.
ShapePolygon readPolygon(const ShapeBytes& file, std::size_t start, std::size_t length)
{
    // The counts follow the 4-byte shape type and the four doubles of the bounding box: 4 + 32 =
    // 36. The caller has made sure that the content has at least 44 bytes.
    const std::int32_t partCount = file.littleInt(start + 36);
    const std::int32_t pointCount = file.littleInt(start + 40);
    // Negative counts must go before the casts below, which would turn them into huge sizes.
    if (partCount < 1 || pointCount < 0 || partCount > pointCount) {
        file.fail("a polygon with " + std::to_string(partCount) + " parts and " + std::to_string(pointCount) + " points", start);
    }
    const std::size_t parts = start + polygonFixedSize;
    const std::size_t points = parts + 4 * static_cast<std::size_t>(partCount);
    // One part with 5 points needs exactly 44 + 4 + 80 = 128 bytes. Since the record itself lies
    // within the file, this equality also keeps the part and point reads inside it.
    if (points + 16 * static_cast<std::size_t>(pointCount) != start + length) {
        file.fail("a polygon whose points do not fill its record", start);
    }
    ShapePolygon polygon;
    for (std::int32_t part = 0; part < partCount; ++part) {
        const std::int32_t first = file.littleInt(parts + 4 * static_cast<std::size_t>(part));
        // The part table holds only first-point indices, so a ring ends where the next begins, and
        // the last one at the point count. Starts 0 and 5 with 9 points give points 0 to 4 and 5
        // to 8.
        const std::int32_t end = part + 1 < partCount ? file.littleInt(parts + 4 * static_cast<std::size_t>(part + 1)) : pointCount;
        // Four is a triangle with its first point repeated. The minimum also refuses starts that
        // run backwards, which would make the reserve below huge.
        if (first < 0 || end > pointCount || end - first < 4) {
            file.fail("a polygon part that is not a closed ring of at least three points", start);
        }
        std::vector<LonLat> ring;
        ring.reserve(static_cast<std::size_t>(end - first));
        for (std::int32_t point = first; point < end; ++point) {
            const std::size_t offset = points + 16 * static_cast<std::size_t>(point);
            const LonLat lonLat = {file.littleDouble(offset), file.littleDouble(offset + 8)};
            // Also refuses projected coordinates, in metres, and NaN.
            if (!(std::abs(lonLat.longitude) <= 360.0 && std::abs(lonLat.latitude) <= 90.0)) {
                file.fail("a point outside the longitudes and latitudes", offset);
            }
            ring.push_back(lonLat);
        }
        polygon.rings.push_back(std::move(ring));
    }
    return polygon;
}

} // namespace

std::vector<ShapePolygon> readShapePolygons(const std::string& path)
{
    const ShapeBytes file = readFile(path);
    if (file.bigInt(0) != fileCode) {
        file.fail("no shapefile code", 0);
    }
    // The header counts 16-bit words and includes itself: 50 words are a file of 100 bytes, which
    // has no records and gives an empty list.
    if (static_cast<std::size_t>(file.bigInt(24)) * 2 != file.size()) {
        file.fail("a length of " + std::to_string(file.bigInt(24) * 2LL) + " bytes in the header for " + std::to_string(file.size()) + " bytes", 24);
    }
    if (file.littleInt(28) != formatVersion) {
        file.fail("version " + std::to_string(file.littleInt(28)), 28);
    }
    if (file.littleInt(32) != polygonShape) {
        file.fail("shape type " + std::to_string(file.littleInt(32)) + " where polygons (5) were expected", 32);
    }

    std::vector<ShapePolygon> polygons;
    std::size_t offset = headerSize;
    while (offset < file.size()) {
        // The record's first four bytes are its number, which is not used; the length after them
        // leaves out the 8-byte record header.
        const std::int32_t words = file.bigInt(offset + 4);
        const std::size_t start = offset + recordHeaderSize;
        const std::size_t length = 2 * static_cast<std::size_t>(words);
        // Two words are the least that hold a shape type, and the test refuses negative lengths
        // too. The read just above reached up to `start`, so the subtraction cannot wrap.
        if (words < 2 || length > file.size() - start) {
            file.fail("a record of " + std::to_string(words) + " words", offset);
        }
        const std::int32_t type = file.littleInt(start);
        if (type == polygonShape) {
            if (length < polygonFixedSize) {
                file.fail("a polygon record too short for its counts", offset);
            }
            polygons.push_back(readPolygon(file, start, length));
        } else if (type != nullShape) {
            file.fail("a record of shape type " + std::to_string(type), offset);
        }
        // The length is at least 4 bytes here and ends within the file, so the walk moves forward
        // and stops exactly at the end.
        offset = start + length;
    }
    return polygons;
}
