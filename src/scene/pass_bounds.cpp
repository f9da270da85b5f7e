// Screen rectangles of the planet, the glow and the help picture.
#include "scene/pass_bounds.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The range of x / -z over the planes through the eye that touch the sphere (centre c on the
// axis, depth cz < 0, radius r): the roots of s^2 (cz^2 - r^2) + 2 s c cz + (c^2 - r^2) = 0.
void tangentSlopes(float c, float cz, float r, float& low, float& high)
{
    // Must stay positive for the slopes to bound the sphere, so sphereBounds turns away spheres
    // that reach the near plane before calling. With c = 0, cz = -5 and r = 1 this is 24, the root
    // about 4.9 and the slopes about -0.204 and 0.204.
    const float a = cz * cz - r * r;
    const float root = std::sqrt(std::max(0.0f, r * r * (c * c + cz * cz - r * r)));
    const float first = (-c * cz - root) / a;
    const float second = (-c * cz + root) / a;
    low = std::min(first, second);
    high = std::max(first, second);
}

PixelRect wholePicture(int width, int height)
{
    return PixelRect{0, 0, width, height};
}

} // namespace

PixelRect sphereBounds(const glm::mat4& modelView, const glm::mat4& projection, int width, int height)
{
    const glm::vec4 centre = modelView * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The longest axis column counts, so a planet scaled unevenly along its own axes still fits
    // inside the sphere.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(modelView[0]), glm::vec3(modelView[0])),
        glm::dot(glm::vec3(modelView[1]), glm::vec3(modelView[1])),
        glm::dot(glm::vec3(modelView[2]), glm::vec3(modelView[2]))}));
    const float radius = planetRadius * scale;
    // The distance of a perspective projection's near plane: P[3][2] / (P[2][2] - 1).
    const float nearPlane = projection[3][2] / (projection[2][2] - 1.0f);
    // The slopes below need a sphere wholly beyond the near plane and a projection centred on the
    // view axis; an off-centre one adds a shift that scaling alone leaves out.
    if (-centre.z - radius <= nearPlane || projection[2][0] != 0.0f || projection[2][1] != 0.0f) {
        return wholePicture(width, height);
    }

    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    tangentSlopes(centre.x, centre.z, radius, left, right);
    tangentSlopes(centre.y, centre.z, radius, bottom, top);
    // Normalised device coordinates are the slopes times the projection's scale on each axis.
    const float ndcLeft = left * projection[0][0];
    const float ndcRight = right * projection[0][0];
    const float ndcBottom = bottom * projection[1][1];
    const float ndcTop = top * projection[1][1];
    // A matrix that went wrong gives no bounds: the passes are not cut then.
    if (!std::isfinite(ndcLeft) || !std::isfinite(ndcRight) || !std::isfinite(ndcBottom) || !std::isfinite(ndcTop)) {
        // A NaN centre or radius gets past the near-plane test, because comparing with NaN yields
        // false, and ends up here.
        return wholePicture(width, height);
    }
    // Held near the picture before the conversion to int, which a huge value would overflow.
    const auto toPixels = [](float ndc, int size) {
        return std::clamp((ndc + 1.0f) * 0.5f * static_cast<float>(size), -2.0f, static_cast<float>(size) + 2.0f);
    };
    // At width 800, device coordinates -0.204 and 0.204 fall at 318.4 and 481.6, giving x0 = 317
    // and x1 = 483. The clamp's margin of 2 exceeds the pixel added here, so a sphere wholly off
    // one side has both ends clamped to the same edge and a width of 0.
    const int x0 = static_cast<int>(std::floor(toPixels(ndcLeft, width))) - 1;
    const int x1 = static_cast<int>(std::ceil(toPixels(ndcRight, width))) + 1;
    const int y0 = static_cast<int>(std::floor(toPixels(ndcBottom, height))) - 1;
    const int y1 = static_cast<int>(std::ceil(toPixels(ndcTop, height))) + 1;
    const int clampedX0 = std::clamp(x0, 0, width);
    const int clampedY0 = std::clamp(y0, 0, height);
    return PixelRect{clampedX0, clampedY0, std::clamp(x1, 0, width) - clampedX0,
        std::clamp(y1, 0, height) - clampedY0};
}

PixelRect glowShapeBounds(const glm::mat4& modelView, const glm::mat4& projection, int width, int height)
{
    // Scaling on the right acts in model space: the centre stays put and only the radius grows.
    return sphereBounds(modelView * glm::scale(glm::mat4(1.0f), glm::vec3(glowShapeRadius)), projection, width, height);
}

PixelRect grownWithin(const PixelRect& rect, int dx, int dy, int width, int height)
{
    PixelRect grown{rect.x - dx, rect.y - dy, rect.width + 2 * dx, rect.height + 2 * dy};
    // An empty rectangle stays empty; growing it would make a pass draw where there is nothing.
    if (rect.width <= 0 || rect.height <= 0) {
        return PixelRect{};
    }
    if (grown.x < 0 || grown.x + grown.width > width) {
        grown.x = 0;
        grown.width = width;
    }
    if (grown.y < 0 || grown.y + grown.height > height) {
        grown.y = 0;
        grown.height = height;
    }
    return grown;
}

PixelRect stretchedBounds(const PixelRect& texels, int fromWidth, int fromHeight, int toWidth, int toHeight)
{
    // Texels 10 to 15 of 100, stretched to 400, become 9 to 16, then 36 to 64, and finally 35 to
    // 65. Empty input comes out empty. The source sizes must not be zero.
    const PixelRect rect = grownWithin(texels, 1, 1, fromWidth, fromHeight);
    const double sx = static_cast<double>(toWidth) / static_cast<double>(fromWidth);
    const double sy = static_cast<double>(toHeight) / static_cast<double>(fromHeight);
    const int x0 = static_cast<int>(std::floor(rect.x * sx));
    const int y0 = static_cast<int>(std::floor(rect.y * sy));
    const int x1 = static_cast<int>(std::ceil((rect.x + rect.width) * sx));
    const int y1 = static_cast<int>(std::ceil((rect.y + rect.height) * sy));
    return grownWithin(PixelRect{x0, y0, x1 - x0, y1 - y0}, 1, 1, toWidth, toHeight);
}

PixelRect fittedWithin(int fromWidth, int fromHeight, int width, int height)
{
    const double aspect = static_cast<double>(fromWidth) / static_cast<double>(fromHeight);
    // One side fills the viewport and the other follows the aspect: a 200 x 100 picture in 1000 x
    // 800 gets 1000 x 500, starting at y = 150. Both source sizes must be above zero.
    const int fittedWidth = std::min(width, static_cast<int>(std::lround(height * aspect)));
    const int fittedHeight = std::min(height, static_cast<int>(std::lround(width / aspect)));
    return PixelRect{(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

PixelRect opaqueBounds(const std::vector<std::uint8_t>& pixels, int width, int height)
{
    // The bounds start inside out, so the first texel found sets all four, and x1 still at -1
    // means none was found.
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Widened to size_t before multiplying, so a large picture cannot overflow int; the
            // vector must hold width * height * 4 bytes.
            if (pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return PixelRect{};
    }
    // The maxima are inclusive, hence the 1: a lone texel at (3, 5) gives a 1 x 1 rectangle.
    return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
