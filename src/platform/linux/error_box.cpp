// The failure report: standard error first, then a modal X11 box with an error icon and OK.
#include "platform/error_box.h"

#include "platform/linux/box_font.h"
#include "platform/linux/window_class.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int margin = 20;
constexpr int iconSize = 40;
constexpr int buttonWidth = 96;
constexpr int buttonHeight = 30;

// The number of bytes of the UTF-8 character at the given place, cut at end; a stray
// continuation byte counts as a character of its own.
size_t characterLength(const std::string& text, size_t at, size_t end)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    return std::min(length, end - at);
}

// The text broken at its line feeds and then, where a line is wider than the box may grow, at
// the last blank that fits (or anywhere, for a long path). Widths are summed character by
// character: the extent of a whole long line overflows the font library's 16-bit measure.
std::vector<std::string> wrapLines(const BoxFont& font, const std::string& text, int maxWidth)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        size_t lineStart = start;
        do {
            int width = 0;
            size_t next = lineStart;
            size_t blank = std::string::npos;
            while (next < end) {
                const size_t length = characterLength(text, next, end);
                const int advance = font.advance(text, next, length);
                if (text[next] == ' ' && next > lineStart) {
                    blank = next;
                }
                if (next > lineStart && width + advance > maxWidth) {
                    break;
                }
                width += advance;
                next += length;
            }
            const size_t cut = next < end && blank != std::string::npos ? blank : next;
            lines.push_back(text.substr(lineStart, cut - lineStart));
            lineStart = cut == blank ? cut + 1 : cut;
        } while (lineStart < end);
        start = end + 1;
    }
    return lines;
}

// The advance of a whole line that wrapLines made, which fits the box.
int lineWidth(const BoxFont& font, const std::string& line)
{
    int width = 0;
    size_t next = 0;
    while (next < line.size()) {
        const size_t length = characterLength(line, next, line.size());
        width += font.advance(line, next, length);
        next += length;
    }
    return width;
}

XftColor makeColour(Display* display, Visual* visual, Colormap colourMap, unsigned short r, unsigned short g,
    unsigned short b)
{
    XRenderColor value{r, g, b, 0xffff};
    XftColor colour;
    XftColorAllocValue(display, visual, colourMap, &value, &colour);
    return colour;
}

class Box {
public:
    Box(Display* display, const BoxFont& font, const std::string& text, const std::string& caption)
        : display(display), screen(DefaultScreen(display)), font(font)
    {
        const int screenWidth = DisplayWidth(display, screen);
        const int screenHeight = DisplayHeight(display, screen);
        const int textLeft = margin + iconSize + margin;
        const int maxTextWidth = std::max(200, screenWidth - textLeft - 2 * margin);
        lines = wrapLines(font, text, maxTextWidth);

        lineHeight = font.ascent + font.descent + 2;
        int textWidth = 0;
        for (const std::string& line : lines) {
            textWidth = std::max(textWidth, lineWidth(font, line));
        }
        const int textHeight = std::max(iconSize, static_cast<int>(lines.size()) * lineHeight);
        width = std::min(screenWidth, std::max(320, textLeft + textWidth + margin));
        height = std::min(screenHeight, margin + textHeight + margin + buttonHeight + margin);

        window = XCreateSimpleWindow(display, RootWindow(display, screen), (screenWidth - width) / 2,
            (screenHeight - height) / 2, static_cast<unsigned>(width), static_cast<unsigned>(height), 1,
            BlackPixel(display, screen), WhitePixel(display, screen));
        XStoreName(display, window, caption.c_str());
        // Named like the program's main window, so both are known as the viewer's.
        XClassHint classHint{const_cast<char*>(windowInstanceName), const_cast<char*>(windowClassName)};
        XSetClassHint(display, window, &classHint);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(caption.data()), static_cast<int>(caption.size()));
        const long pid = static_cast<long>(getpid());
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
        const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(&modal), 1);

        // A fixed size: the box is laid out once for its text.
        XSizeHints hints{};
        hints.flags = PPosition | PMinSize | PMaxSize;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
        XSetWMNormalHints(display, window, &hints);

        deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window, &deleteWindow, 1);
        XSelectInput(display, window, ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
            ButtonReleaseMask | StructureNotifyMask);

        Visual* visual = DefaultVisual(display, screen);
        const Colormap colourMap = DefaultColormap(display, screen);
        draw = XftDrawCreate(display, window, visual, colourMap);
        black = makeColour(display, visual, colourMap, 0x1000, 0x1000, 0x1000);
        white = makeColour(display, visual, colourMap, 0xffff, 0xffff, 0xffff);
        red = makeColour(display, visual, colourMap, 0xd000, 0x2000, 0x2000);
        grey = makeColour(display, visual, colourMap, 0xe000, 0xe000, 0xe000);
        blue = makeColour(display, visual, colourMap, 0x2000, 0x5000, 0xc000);
        gc = XCreateGC(display, window, 0, nullptr);

        // Keys down before the box is there, such as the Return that started the program, are
        // not meant for it: their releases are let go by.
        XQueryKeymap(display, heldBefore);
        XMapRaised(display, window);
    }

    ~Box()
    {
        XFreeGC(display, gc);
        XftDrawDestroy(draw);
        XDestroyWindow(display, window);
        XFlush(display);
    }

    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Handles events until OK is pressed, Return or Escape is typed or the window is closed.
    void run()
    {
        bool open = true;
        while (open) {
            XEvent event;
            XNextEvent(display, &event);
            switch (event.type) {
            case MapNotify:
                // Without a window manager nobody else gives the box the keyboard.
                XSetInputFocus(display, window, RevertToParent, CurrentTime);
                break;
            case Expose:
                if (event.xexpose.count == 0) {
                    paint();
                }
                break;
            case KeyPress:
                open = !closingKey(event.xkey);
                break;
            case KeyRelease:
                // Some keyboards reach the box by the release alone (a compositor's virtual
                // keyboard under Xwayland loses the press), so a release closes it too, unless its
                // key was already down when the box came.
                if (wasHeldBefore(event.xkey.keycode)) {
                    heldBefore[event.xkey.keycode / 8] &= static_cast<char>(~(1 << (event.xkey.keycode % 8)));
                } else {
                    open = !closingKey(event.xkey);
                }
                break;
            case ButtonRelease:
                open = !(event.xbutton.button == Button1 && insideButton(event.xbutton.x, event.xbutton.y));
                break;
            case ClientMessage:
                open = !(static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow);
                break;
            default:
                break;
            }
        }
    }

private:
    static bool closingKey(XKeyEvent& event)
    {
        const KeySym key = XLookupKeysym(&event, 0);
        return key == XK_Return || key == XK_KP_Enter || key == XK_Escape;
    }

    bool wasHeldBefore(unsigned int keycode) const
    {
        return keycode < 256 && (heldBefore[keycode / 8] & (1 << (keycode % 8))) != 0;
    }

    int buttonX() const { return (width - buttonWidth) / 2; }
    int buttonY() const { return height - margin - buttonHeight; }

    bool insideButton(int x, int y) const
    {
        return x >= buttonX() && x < buttonX() + buttonWidth && y >= buttonY() && y < buttonY() + buttonHeight;
    }

    void paint()
    {
        XftDrawRect(draw, &white, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));

        // The error icon: a red disc with a white cross.
        XSetForeground(display, gc, red.pixel);
        XFillArc(display, window, gc, margin, margin, iconSize, iconSize, 0, 360 * 64);
        XSetForeground(display, gc, white.pixel);
        XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
        const int inset = iconSize / 3;
        XDrawLine(display, window, gc, margin + inset, margin + inset, margin + iconSize - inset,
            margin + iconSize - inset);
        XDrawLine(display, window, gc, margin + iconSize - inset, margin + inset, margin + inset,
            margin + iconSize - inset);

        const int textLeft = margin + iconSize + margin;
        const int textBottom = buttonY() - margin;
        int baseline = margin + font.ascent;
        for (const std::string& line : lines) {
            if (baseline + font.descent > textBottom) {
                break;
            }
            font.draw(draw, gc, black, textLeft, baseline, line);
            baseline += lineHeight;
        }

        XftDrawRect(draw, &blue, buttonX(), buttonY(), buttonWidth, buttonHeight);
        XftDrawRect(draw, &grey, buttonX() + 2, buttonY() + 2, buttonWidth - 4, buttonHeight - 4);
        const std::string ok = "OK";
        font.draw(draw, gc, black, buttonX() + (buttonWidth - lineWidth(font, ok)) / 2,
            buttonY() + (buttonHeight + font.ascent - font.descent) / 2, ok);
        XFlush(display);
    }

    Display* display;
    int screen;
    const BoxFont& font;
    std::vector<std::string> lines;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
    Window window = 0;
    Atom deleteWindow = 0;
    // One bit a keycode, as the server reports the keyboard.
    char heldBefore[32] = {};
    XftDraw* draw = nullptr;
    XftColor black{};
    XftColor white{};
    XftColor red{};
    XftColor grey{};
    XftColor blue{};
    GC gc = nullptr;
};

} // namespace

void showErrorBox(std::string text, std::string caption)
{
    // Standard error may be a pipe nobody reads any more: the line is lost then, but the process
    // must live on to show the box.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    sigaction(SIGPIPE, &previous, nullptr);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    {
        const BoxFont font(display, DefaultScreen(display));
        // Without any font the box would be blank: the line on standard error is all there is.
        if (font.usable()) {
            Box box(display, font, text, caption);
            box.run();
        }
    }
    XCloseDisplay(display);
}
