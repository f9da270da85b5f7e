// A float picture with its loaders and the resampling the equirectangular maps need.
#pragma once

#include <string>
#include <vector>

// `channels` samples per pixel (colours in [0, 1]; heights may hold metres), rows from the top down.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, int channels, float fill = 0.0f);

    float& at(int x, int y, int channel = 0) { return samples[index(x, y, channel)]; }
    float at(int x, int y, int channel = 0) const { return samples[index(x, y, channel)]; }

    int width = 0;
    int height = 0;
    int channels = 1;
    std::vector<float> samples;

private:
    std::size_t index(int x, int y, int channel) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))
                * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel);
    }
};

// Decodes a JPEG or PNG picture into `channels` channels (1 takes the red channel of a grey picture).
Raster loadRaster(const std::string& path, int channels);

// Cubic sample of an equirectangular map at pixel coordinates (pixel centres at i + 0.5). Columns wrap
// around, rows clamp at the poles. The Catmull-Rom value is clamped to the range of the four nearest
// samples, so edges stay sharp without overshoot or ringing.
float sampleCubic(const Raster& map, double x, double y, int channel);

// Resizes an equirectangular map: cubic interpolation when enlarging (as sampleCubic, in two passes,
// each clamped to its two nearest samples), exact area averaging when shrinking.
Raster resizeMap(const Raster& map, int width, int height);

// Area average of a 1-channel picture given as bytes, for the large relief mosaic.
Raster shrinkGrey(const std::vector<unsigned char>& grey, int sourceWidth, int sourceHeight, int width, int height);

float smoothStep(float edge0, float edge1, float x);
