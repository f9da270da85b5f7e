// The failure box's font: DejaVu Sans through Xft, or the X server's own "fixed".
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

class BoxFont {
public:
    // Opens DejaVu Sans at 11 points; where fontconfig finds no font at all, the server's core
    // font "fixed", which every X server has. usable() tells whether either opened.
    BoxFont(Display* display, int screen);
    ~BoxFont();

    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;

    bool usable() const;
    // The advance of a short piece of UTF-8 text, in pixels. Xft measures in 16 bits, so a
    // piece must stay well below 32,767 px: measure long text piece by piece.
    int advance(const std::string& text, size_t start, size_t length) const;
    // Draws one line with its baseline at y.
    void draw(XftDraw* target, GC gc, const XftColor& colour, int x, int y, const std::string& text) const;

    int ascent = 0;
    int descent = 0;

private:
    Display* display;
    XftFont* xft = nullptr;
    XFontStruct* core = nullptr;
};
