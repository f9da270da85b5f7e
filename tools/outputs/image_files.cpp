// Writes rasters as the JPEG and PNG files of the runtime layout.
#include "outputs/image_files.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace {

// Turns float rasters into 8-bit picture files, each written under a temporary name and then
// renamed onto its target. writeJpeg lays the samples out as interleaved bytes, has encodeJpeg
// compress them in memory and passes the result to writeFileAtomically; writePng hands its bytes
// to SFML, which writes the temporary file itself. Failures are thrown as std::string. The manager
// stands first in this struct, so that the error pointer libjpeg holds can be cast back to reach
// the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and the library does not expect a handler to return,
// so this one jumps back to the setjmp in encodeJpeg.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

std::string encodeJpeg(const std::vector<unsigned char>& pixels, int width, int height, int channels, int quality, Chroma chroma)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // setjmp gives 0 on the first pass and 1 when onJpegError jumps back, so the exception is
    // thrown from this frame rather than through libjpeg's C frames.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::string("Could not encode a JPEG picture");
    }
    jpeg_create_compress(&info);
    // Starting from a null buffer, libjpeg allocates the output itself; buffer and size are final
    // only after jpeg_finish_compress, and freeing the memory is left to this function.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = channels;
    info.in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    if (chroma == Chroma::apart) {
        // Red, green and blue as they are, marked as such for the decoder; the two later colours
        // take the tables libjpeg keeps for chroma, as brightness and colour would.
        jpeg_set_colorspace(&info, JCS_RGB);
        for (int c = 1; c < info.num_components; ++c) {
            info.comp_info[c].quant_tbl_no = 1;
            info.comp_info[c].dc_tbl_no = 1;
            info.comp_info[c].ac_tbl_no = 1;
        }
    }
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    // The first component is luminance, or red; the others are sampled relative to it.
    const int firstFactor = chroma == Chroma::half || chroma == Chroma::apart ? 2 : 1;
    // Set after the defaults and the colour space, which both reset these factors. At half, 2 for
    // the first component and 1 for the others keep one chroma sample for each 2 x 2 pixels.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = c == 0 ? firstFactor : 1;
        info.comp_info[c].v_samp_factor = c == 0 ? firstFactor : 1;
    }
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + info.next_scanline * stride;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

void moveIntoPlace(const std::string& temporary, const std::string& path)
{
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        throw std::string("Could not rename " + temporary + " to " + path + ": " + error.message());
    }
}

} // namespace

unsigned char toByte(float value)
{
    // Clamped first, since 1.2 would round to 306 and wrap to 50 in a byte; 0.5 gives 127.5, which
    // lround takes up to 128.
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void writeFileAtomically(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::string("Could not write " + temporary);
        }
    }
    moveIntoPlace(temporary, path);
}

void writeJpeg(const Raster& raster, const std::string& path, int quality, Chroma chroma)
{
    const int channels = chroma == Chroma::grey ? 1 : 3;
    // Without this check a colour raster would be cut down to its first channel unnoticed.
    if (chroma == Chroma::grey && raster.channels != 1) {
        throw std::string("A grey JPEG needs one channel: " + path);
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height) * static_cast<std::size_t>(channels));
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const int source = raster.channels == 1 ? 0 : c;
                // At width 4 with three channels, x = 1, y = 2, c = 2 lands at (2 * 4 + 1) * 3 + 2
                // = 29.
                pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width) + static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = toByte(raster.at(x, y, source));
            }
        }
    }
    writeFileAtomically(path, encodeJpeg(pixels, raster.width, raster.height, channels, quality, chroma));
}

void writePng(const Raster& raster, const std::string& path)
{
    // sf::Image::create reads width x height x 4 bytes from a bare pointer, so fewer channels
    // would take it past the end of the pixels.
    if (raster.channels != 4) {
        throw std::string("A PNG needs four channels: " + path);
    }
    std::vector<sf::Uint8> pixels(raster.samples.size());
    std::transform(raster.samples.begin(), raster.samples.end(), pixels.begin(), toByte);
    sf::Image image;
    image.create(static_cast<unsigned int>(raster.width), static_cast<unsigned int>(raster.height), pixels.data());
    // The encoder picks the format by the file extension, so the temporary name keeps ".png" at its end.
    const std::filesystem::path target(path);
    // For maps/sky.png this gives maps/sky.part.png, in the target's own directory.
    const std::string temporary = (target.parent_path() / (target.stem().string() + ".part.png")).string();
    if (!image.saveToFile(temporary)) {
        throw std::string("Could not write " + temporary);
    }
    moveIntoPlace(temporary, path);
}
