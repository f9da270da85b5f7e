// Opening, measuring and drawing the failure box's font.
#include "platform/linux/box_font.h"

// Holds at most one open font: the core font is tried only after Xft fails, and the pointer that
// stays null steers measuring, drawing and closing. With neither open, advance and draw would
// dereference a null core, so usable() must be asked first. The display is borrowed and must stay
// open until the destructor has run.
BoxFont::BoxFont(Display* display, int screen)
    : display(display)
{
    xft = XftFontOpenName(display, screen, "DejaVu Sans-11");
    if (xft != nullptr) {
        ascent = xft->ascent;
        descent = xft->descent;
        return;
    }
    core = XLoadQueryFont(display, "fixed");
    if (core != nullptr) {
        ascent = core->ascent;
        descent = core->descent;
    }
}

BoxFont::~BoxFont()
{
    if (xft != nullptr) {
        XftFontClose(display, xft);
    }
    if (core != nullptr) {
        XFreeFont(display, core);
    }
}

bool BoxFont::usable() const
{
    return xft != nullptr || core != nullptr;
}

int BoxFont::advance(const std::string& text, size_t start, size_t length) const
{
    if (xft != nullptr) {
        XGlyphInfo extents;
        XftTextExtentsUtf8(display, xft, reinterpret_cast<const FcChar8*>(text.data() + start),
            static_cast<int>(length), &extents);
        // xOff is how far the pen moves, not the inked width, so a blank still counts when
        // wrapLines sums characters.
        return extents.xOff;
    }
    // A core font has one glyph per byte: text beyond ASCII shows as its bytes.
    return XTextWidth(core, text.data() + start, static_cast<int>(length));
}

void BoxFont::draw(XftDraw* target, GC gc, const XftColor& colour, int x, int y, const std::string& text) const
{
    if (xft != nullptr) {
        XftDrawStringUtf8(target, &colour, xft, x, y, reinterpret_cast<const FcChar8*>(text.data()),
            static_cast<int>(text.size()));
        return;
    }
    // The box's paint shares this gc for its icon, so colour and font are set on each call.
    XSetForeground(display, gc, colour.pixel);
    XSetFont(display, gc, core->fid);
    XDrawString(display, XftDrawDrawable(target), gc, x, y, text.data(), static_cast<int>(text.size()));
}
