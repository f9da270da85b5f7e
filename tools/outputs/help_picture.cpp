// The help picture: every key and mouse binding in a dark panel at the left edge of a transparent screen.
#include "outputs/help_picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Binding {
    std::u32string keys;
    std::u32string action;
};

// Rows are drawn in this order, and the column widths and the panel's height are worked out from
// the table, so a new row moves the layout by itself.
const Binding bindings[] = {
    {U"Left drag", U"Orbit the camera"},
    {U"Wheel", U"Zoom in and out"},
    {U"A", U"Day texture"},
    {U"C", U"Clouds"},
    {U"D", U"Diffuse lighting"},
    {U"E", U"Earth visible"},
    {U"G", U"Glow"},
    {U"H", U"This help"},
    {U"I", U"Night lights"},
    {U"L / Shift+L", U"Glow blur steps \u2212 1 / + 1"},
    {U"N", U"Normal map"},
    {U"O", U"Specular (water) map"},
    {U"P", U"Specular"},
    {U"S", U"Skybox"},
    {U"T", U"Engine panel"},
    {U"U / Shift+U", U"Specular power \u2212 10 / + 10"},
    {U"W", U"Sea depth"},
    {U"+ / \u2212", U"Rotation faster / slower"},
    {U"Esc", U"Quit"},
};

// One face at one pixel size, owned by this object. Copying is barred because two copies would
// release the same face, and the FreeType library must outlive every Font.
class Font {
public:
    Font(FT_Library library, const std::string& path, int pixelSize)
    {
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
            throw std::string("Could not open font " + path);
        }
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~Font() { FT_Done_Face(face); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width in pixels of a line of text.
    int measure(const std::u32string& text) const { return draw(nullptr, 0, 0, text, 0.0f); }

    // Adds the text's coverage times `alpha` into a 1-channel raster with the baseline at y; returns the width.
    int draw(Raster* coverage, int x, int baseline, const std::u32string& text, float alpha) const
    {
        // The pen moves in whole pixels, and measure() runs this same loop without a raster, so a
        // measured width equals the drawn one.
        int pen = x;
        FT_UInt previous = 0;
        for (char32_t character : text) {
            const FT_UInt glyph = FT_Get_Char_Index(face, character);
            // Glyph index 0 stands for a character the font lacks, so kerning is skipped after one
            // as well as before the first character.
            if (previous != 0 && FT_HAS_KERNING(face)) {
                FT_Vector kerning;
                FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
                // FreeType gives distances in 64ths of a pixel; the shift turns -64 into -1 pixel.
                pen += static_cast<int>(kerning.x >> 6);
            }
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
                throw std::string("Could not render a glyph");
            }
            const FT_GlyphSlot slot = face->glyph;
            if (coverage != nullptr) {
                const FT_Bitmap& bitmap = slot->bitmap;
                for (unsigned int row = 0; row < bitmap.rows; ++row) {
                    for (unsigned int column = 0; column < bitmap.width; ++column) {
                        const int px = pen + slot->bitmap_left + static_cast<int>(column);
                        // bitmap_top counts upwards from the baseline to the bitmap's first row,
                        // while raster rows count downwards: with the baseline at 100 and a top of
                        // 17, the glyph starts at row 83.
                        const int py = baseline - slot->bitmap_top + static_cast<int>(row);
                        // Parts of a glyph that fall outside the raster are cut off, while the pen
                        // still advances by the full width.
                        if (px < 0 || py < 0 || px >= coverage->width || py >= coverage->height) {
                            continue;
                        }
                        // Rows are pitch bytes apart, which may be more than the bitmap's width.
                        const float value = bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column] / 255.0f * alpha;
                        float& target = coverage->at(px, py);
                        // Overlapping glyphs combine without passing 1: 0.5 over 0.5 gives 0.75,
                        // where a plain sum could overflow the range.
                        target = target + value * (1.0f - target);
                    }
                }
            }
            pen += static_cast<int>(slot->advance.x >> 6);
            previous = glyph;
        }
        return pen - x;
    }

private:
    FT_Face face = nullptr;
};

// Coverage of a rounded rectangle, antialiased over one pixel at its edge.
float roundedBox(double x, double y, double left, double top, double right, double bottom, double radius)
{
    // This is the nearest point of the rectangle shrunk by the radius. The distance to it, less
    // the radius, is negative inside the shape, and only near the corners do both axes count,
    // which rounds them.
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    const double distance = std::hypot(x - cx, y - cy) - radius;
    // A pixel centre on the edge gets 0.5, one half a pixel inside gets 1 and one half a pixel
    // outside gets 0.
    return static_cast<float>(std::clamp(0.5 - distance, 0.0, 1.0));
}

} // namespace

Raster helpPicture(const std::string& regularFont, const std::string& boldFont, int width, int height)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::string("Could not initialise FreeType");
    }
    // Declared before the fonts so that it is destroyed after them: each Font releases its face
    // while the library still exists, also when an exception leaves the function.
    const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, FT_Done_FreeType);

    // All sizes below are given for a picture 1080 pixels high and scale with the height; the
    // width does not affect them.
    const double scale = height / 1080.0;
    const int textSize = static_cast<int>(std::lround(23 * scale));
    const Font title(library, boldFont, static_cast<int>(std::lround(40 * scale)));
    const Font subtitle(library, regularFont, static_cast<int>(std::lround(20 * scale)));
    const Font keys(library, boldFont, textSize);
    const Font actions(library, regularFont, textSize);

    const int margin = static_cast<int>(std::lround(40 * scale));
    const int padding = static_cast<int>(std::lround(32 * scale));
    const int lineHeight = static_cast<int>(std::lround(37 * scale));
    const int columnGap = static_cast<int>(std::lround(28 * scale));
    // The widest key text sets where the action column starts, so every action lines up at the
    // same x.
    int keyWidth = 0;
    int actionWidth = 0;
    for (const Binding& binding : bindings) {
        keyWidth = std::max(keyWidth, keys.measure(binding.keys));
        actionWidth = std::max(actionWidth, actions.measure(binding.action));
    }
    const std::u32string titleText = U"Veltora";
    const std::u32string subtitleText = U"Keys act when released. H hides this help.";
    const int panelWidth = padding * 2 + std::max({keyWidth + columnGap + actionWidth, subtitle.measure(subtitleText)});
    const int titleBlock = static_cast<int>(std::lround(100 * scale));
    // Only the gaps between baselines count, one fewer than the rows: the 19 bindings take 18 line
    // heights, and the last term makes room for the first row's text. At 1080 that is 64 + 100 +
    // 666 + 32 = 862 pixels, which puts the top at 109.
    const int panelHeight = padding * 2 + titleBlock + lineHeight * static_cast<int>(std::size(bindings) - 1) + static_cast<int>(std::lround(32 * scale));
    const int left = margin;
    const int top = (height - panelHeight) / 2;

    // All text is gathered first as coverage in one channel, so the loop over the pixels can lay
    // it over the panel in one step.
    Raster text(width, height, 1);
    const int textLeft = left + padding;
    title.draw(&text, textLeft, top + padding + static_cast<int>(std::lround(38 * scale)), titleText, 1.0f);
    subtitle.draw(&text, textLeft, top + padding + static_cast<int>(std::lround(74 * scale)), subtitleText, 0.75f);
    int baseline = top + padding + titleBlock + static_cast<int>(std::lround(24 * scale));
    for (const Binding& binding : bindings) {
        keys.draw(&text, textLeft, baseline, binding.keys, 1.0f);
        actions.draw(&text, textLeft + keyWidth + columnGap, baseline, binding.action, 0.92f);
        baseline += lineHeight;
    }

    // Straight alpha: the panel is a translucent dark blue, the text white over it.
    const float panelColour[3] = {0.04f, 0.06f, 0.11f};
    const float panelAlpha = 0.62f;
    const float textColour[3] = {1.0f, 1.0f, 1.0f};
    Raster picture(width, height, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half pixel moves the test to the pixel's centre, which the half-pixel ramp in
            // roundedBox relies on.
            const float panel = panelAlpha * roundedBox(x + 0.5, y + 0.5, left, top, left + panelWidth, top + panelHeight, 18 * scale);
            const float ink = text.at(x, y);
            // Ink lies over the panel, which shows only through what the ink leaves open: ink 0.5
            // over panel 0.62 gives 0.5 + 0.31 = 0.81.
            const float alpha = ink + panel * (1.0f - ink);
            // Outside the panel and the text alpha is 0, and the division below would have no
            // result.
            if (alpha <= 0.0f) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // The sum weights each colour by its share of the coverage; dividing by alpha
                // takes that weight out again, as straight alpha needs. With ink 0.5 on the full
                // panel, red is (0.5 + 0.04 * 0.31) / 0.81, about 0.63.
                picture.at(x, y, c) = (textColour[c] * ink + panelColour[c] * panel * (1.0f - ink)) / alpha;
            }
            picture.at(x, y, 3) = alpha;
        }
    }
    return picture;
}
