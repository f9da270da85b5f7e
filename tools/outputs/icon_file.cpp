// The program's icon for Windows: an icon file (.ico) with the globe at each size Windows shows.
#include "outputs/icon_file.h"

#include "outputs/image_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// Every number in an icon file is little-endian.
void put16(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>(value & 0xffu);
    bytes += static_cast<char>((value >> 8) & 0xffu);
}

void put32(std::string& bytes, std::uint32_t value)
{
    put16(bytes, value & 0xffffu);
    put16(bytes, value >> 16);
}

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::string("Could not read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A device-independent bitmap as icons hold it: the header gives twice the height, for the colour
// rows and the mask rows that follow them, both from the bottom row up.
std::string bitmapEntry(const Raster& pixels)
{
    const int size = pixels.width;
    const std::uint32_t colourBytes = static_cast<std::uint32_t>(size * size * 4);
    // Each mask row is a whole number of 32-bit words.
    const int maskRowBytes = (size + 31) / 32 * 4;
    const std::uint32_t maskBytes = static_cast<std::uint32_t>(maskRowBytes * size);

    std::string bytes;
    put32(bytes, 40); // the size of this header, BITMAPINFOHEADER
    put32(bytes, static_cast<std::uint32_t>(size));
    put32(bytes, static_cast<std::uint32_t>(2 * size));
    put16(bytes, 1); // planes
    put16(bytes, 32); // bits per pixel
    put32(bytes, 0); // uncompressed
    put32(bytes, colourBytes + maskBytes);
    put32(bytes, 0); // pixels per metre across and down, and the colour table's counts: none
    put32(bytes, 0);
    put32(bytes, 0);
    put32(bytes, 0);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            for (const int channel : {2, 1, 0, 3}) {
                bytes += static_cast<char>(toByte(pixels.at(x, y, channel)));
            }
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
        for (int x = 0; x < size; ++x) {
            if (toByte(pixels.at(x, y, 3)) == 0) {
                row[static_cast<std::size_t>(x / 8)] = static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
            }
        }
        bytes += row;
    }
    return bytes;
}

} // namespace

std::string iconFileBytes(const std::vector<IconPicture>& pictures)
{
    std::vector<std::string> entries;
    for (const IconPicture& picture : pictures) {
        if (picture.pixels.channels != 4 || picture.pixels.width != picture.pixels.height || picture.pixels.width < 1
            || picture.pixels.width > 256) {
            throw std::string("An icon picture is square, RGBA and 1 to 256 px across");
        }
        entries.push_back(picture.pngFile.empty() ? bitmapEntry(picture.pixels) : fileBytes(picture.pngFile));
    }

    // The directory: a header, then one 16-byte record for each entry, whose data follows in order.
    std::string bytes;
    put16(bytes, 0);
    put16(bytes, 1); // an icon, not a cursor
    put16(bytes, static_cast<unsigned>(pictures.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A width and height of 256 are written as 0.
        const unsigned size = static_cast<unsigned>(pictures[i].pixels.width) & 0xffu;
        bytes += static_cast<char>(size);
        bytes += static_cast<char>(size);
        bytes += '\0'; // no colour table
        bytes += '\0';
        put16(bytes, 1); // planes
        put16(bytes, 32); // bits per pixel
        put32(bytes, static_cast<std::uint32_t>(entries[i].size()));
        put32(bytes, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const std::string& entry : entries) {
        bytes += entry;
    }
    return bytes;
}
