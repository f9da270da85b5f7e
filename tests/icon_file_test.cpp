// The Windows icon file: its directory, the 256 px entry as the PNG file's own bytes, and the smaller
// entries as bitmaps with their masks, in a small fixture and in the icon the asset tool writes.
#include "basics/raster.h"
#include "outputs/asset_build.h"
#include "outputs/icon_file.h"
#include "outputs/image_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t little(const std::string& bytes, std::size_t offset, int length)
{
    std::uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
    return value;
}

struct Entry {
    int size;
    std::string data;
};

// The entries of an icon file, checked against its directory as any reader would.
std::vector<Entry> readIcon(const std::string& bytes)
{
    EXPECT_EQ(little(bytes, 0, 2), 0u);
    EXPECT_EQ(little(bytes, 2, 2), 1u) << "an icon, not a cursor";
    std::vector<Entry> entries;
    const std::uint32_t count = little(bytes, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 16 * i;
        const int width = static_cast<unsigned char>(bytes.at(record));
        EXPECT_EQ(bytes.at(record + 1), bytes.at(record)) << "square";
        EXPECT_EQ(little(bytes, record + 4, 2), 1u) << "planes";
        EXPECT_EQ(little(bytes, record + 6, 2), 32u) << "bits per pixel";
        entries.push_back({width == 0 ? 256 : width,
            bytes.substr(little(bytes, record + 12, 4), little(bytes, record + 8, 4))});
    }
    return entries;
}

// The pixels of a 32-bit bitmap entry as a raster, after checking its header, and that its mask is
// set exactly where a pixel is fully transparent.
Raster readBitmap(const Entry& entry)
{
    const std::string& dib = entry.data;
    const int size = entry.size;
    const std::size_t maskRow = static_cast<std::size_t>((size + 31) / 32 * 4);
    EXPECT_EQ(little(dib, 0, 4), 40u);
    EXPECT_EQ(little(dib, 4, 4), static_cast<std::uint32_t>(size));
    EXPECT_EQ(little(dib, 8, 4), static_cast<std::uint32_t>(2 * size)) << "colour rows and mask rows";
    EXPECT_EQ(little(dib, 14, 2), 32u);
    EXPECT_EQ(little(dib, 16, 4), 0u) << "uncompressed";
    EXPECT_EQ(dib.size(), 40 + static_cast<std::size_t>(size * size * 4) + maskRow * static_cast<std::size_t>(size));
    Raster pixels(size, size, 4);
    for (int row = 0; row < size; ++row) {
        const int y = size - 1 - row;
        for (int x = 0; x < size; ++x) {
            const std::size_t at = 40 + static_cast<std::size_t>((row * size + x) * 4);
            for (int c = 0; c < 4; ++c)
                pixels.at(x, y, c) = static_cast<unsigned char>(dib.at(at + static_cast<std::size_t>(c == 3 ? 3 : 2 - c))) / 255.0f;
            const std::size_t mask = 40 + static_cast<std::size_t>(size * size * 4) + static_cast<std::size_t>(row) * maskRow;
            const bool masked = static_cast<unsigned char>(dib.at(mask + static_cast<std::size_t>(x / 8))) & (0x80 >> (x % 8));
            EXPECT_EQ(masked, pixels.at(x, y, 3) == 0.0f) << "mask at " << x << "," << y;
        }
    }
    return pixels;
}

void expectSamePixels(const Raster& actual, const Raster& expected, const std::string& what)
{
    ASSERT_EQ(actual.width, expected.width) << what;
    int differing = 0;
    for (std::size_t i = 0; i < expected.samples.size(); ++i)
        differing += toByte(actual.samples[i]) != toByte(expected.samples[i]);
    EXPECT_EQ(differing, 0) << what;
}

} // namespace

TEST(IconFile, HoldsThePngAsItIsAndBitmapsWithTheirMasks)
{
    const TempDir dir;
    Raster large(256, 256, 4, 0.5f);
    const std::string png = (dir.path / "large.png").string();
    writePng(large, png);
    // Three pixels across: each mask row is padded to four bytes. One pixel fully transparent, one
    // nearly so (it keeps its colour and stays unmasked).
    Raster small(3, 3, 4, 1.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            small.at(x, y, 0) = static_cast<float>(x) / 2.0f;
            small.at(x, y, 1) = static_cast<float>(y) / 2.0f;
        }
    small.at(2, 0, 3) = 0.0f;
    small.at(0, 2, 3) = 1.0f / 255.0f;

    const std::string bytes = iconFileBytes({{large, png}, {small, ""}});
    const std::vector<Entry> entries = readIcon(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].size, 256);
    EXPECT_EQ(entries[0].data, fileBytes(png));
    EXPECT_EQ(little(bytes, 6 + 12, 4), 6u + 32u) << "the first entry's data follows the directory";
    EXPECT_EQ(entries[1].size, 3);
    expectSamePixels(readBitmap(entries[1]), small, "the bitmap");
    EXPECT_EQ(bytes.size(), 6 + 32 + fileBytes(png).size() + entries[1].data.size()) << "nothing else";
}

TEST(IconFile, TheProgramsIconIsTheDesktopIconAtEachSize)
{
    const std::string models = std::string(VELTORA_RUNTIME_DIR) + "/models/";
    const std::vector<Entry> entries = readIcon(fileBytes(models + "veltora.ico"));
    ASSERT_EQ(entries.size(), std::size(windowsIconSizes));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = windowsIconSizes[i];
        const std::string desktopIcon = models + iconName(size);
        EXPECT_EQ(entries[i].size, size);
        if (size == 256)
            EXPECT_EQ(entries[i].data, fileBytes(desktopIcon)) << "the 256 px entry is the PNG itself";
        else
            expectSamePixels(readBitmap(entries[i]), loadRaster(desktopIcon, 4), iconName(size));
    }
}
