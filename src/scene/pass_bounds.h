// The rectangles that the full-screen passes are cut to: where the planet's shape, its blurred
// glow and the help picture can be anything but transparent. Outside them those passes would
// only draw zeros or blend nothing, so cutting them leaves every pixel as it was.
#pragma once

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

// Pixels [x, x + width) x [y, y + height), y up from the bottom row as OpenGL counts.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The planet model is the unit sphere about the model origin, as the camera's zoom limits assume;
// the mesh's faces straddle it, its corners less than 0.0002 outside, well within the pixel that
// the rectangles below add on every side.
constexpr float planetRadius = 1.0f;

// The shape program draws the planet grown by this factor, to lay the halo of air beyond its limb
// (shapevertex.txt); the glow can reach that far before it is blurred.
constexpr float glowShapeRadius = 1.15f;

// How far one blur pass spreads the glow, in target texels: the blur programs' taps lie half a
// texel out and filter linearly, so they read the next texel; one more for rounding.
constexpr int blurReach = 2;

// The pixels of a width x height viewport that the planet can cover when drawn with the model-view
// and projection matrices, one pixel wider on every side. The whole viewport when the sphere
// reaches the near plane or surrounds the eye, or when the matrices give no finite bounds.
PixelRect sphereBounds(const glm::mat4& modelView, const glm::mat4& projection, int width, int height);

// The pixels of the glow target that the shape program can colour: the sphere's bounds at the
// grown radius.
PixelRect glowShapeBounds(const glm::mat4& modelView, const glm::mat4& projection, int width, int height);

// The rectangle grown by dx and dy pixels. An axis on which the grown rectangle leaves the
// width x height picture becomes the whole axis: the glow targets and the help picture repeat at
// their edges, so filtering there reaches round to the opposite side.
PixelRect grownWithin(const PixelRect& rect, int dx, int dy, int width, int height);

// The pixels of a toWidth x toHeight viewport that a picture of fromWidth x fromHeight, stretched
// over it with linear filtering, can colour from the given texels: one texel more on every side,
// scaled and rounded outwards, one pixel more.
PixelRect stretchedBounds(const PixelRect& texels, int fromWidth, int fromHeight, int toWidth, int toHeight);

// The largest rectangle of a fromWidth x fromHeight picture's proportions that a width x height
// viewport holds, centred in it: the bars left over on two sides keep the picture unstretched.
PixelRect fittedWithin(int fromWidth, int fromHeight, int width, int height);

// The texels of an RGBA8 picture, rows from the bottom up, whose alpha is not zero; an empty
// rectangle when there are none.
PixelRect opaqueBounds(const std::vector<std::uint8_t>& pixels, int width, int height);
