// Opening the full-screen window through WGL.
#include "platform/full_screen_window.h"

#include "platform/desktop_mode.h"

#include <SFML/System/Err.hpp>
#include <windows.h>

#include <sstream>
#include <string>

namespace {

// True when the system offers a double-buffered RGBA pixel format for OpenGL in a window with at
// least the given depth and stencil bits. Without one the window library takes the closest it
// finds, or none at all, and goes on without a word to the caller.
bool hasPixelFormat(unsigned int depthBits, unsigned int stencilBits)
{
    HWND probe = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (probe == nullptr) {
        return false;
    }
    bool found = false;
    if (HDC device = GetDC(probe)) {
        const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        const int count = DescribePixelFormat(device, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
        for (int format = 1; format <= count && !found; ++format) {
            PIXELFORMATDESCRIPTOR description{};
            DescribePixelFormat(device, format, sizeof description, &description);
            found = (description.dwFlags & needed) == needed && description.iPixelType == PFD_TYPE_RGBA &&
                description.cDepthBits >= depthBits && description.cStencilBits >= stencilBits;
        }
        ReleaseDC(probe, device);
    }
    DestroyWindow(probe);
    return found;
}

// The last line the window library wrote, which names the system's reason.
std::string lastLine(std::string report)
{
    while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) {
        report.pop_back();
    }
    // With no line feed left, find_last_of gives npos and the whole text is the line.
    return report.substr(report.find_last_of('\n') + 1);
}

} // namespace

std::unique_ptr<sf::Window> openFullScreenWindow(const sf::ContextSettings& settings)
{
    if (!hasPixelFormat(settings.depthBits, settings.stencilBits)) {
        throw std::string("Could not initialize window!");
    }
    // A refused context leaves the window without one; the library's report is its only trace.
    std::ostringstream report;
    std::streambuf* const previous = sf::err().rdbuf(report.rdbuf());
    auto window = std::make_unique<sf::Window>(desktopMode(), "", sf::Style::Fullscreen, settings);
    sf::err().rdbuf(previous);
    if (!window->setActive(true)) {
        window.reset();
        throw std::string("OpenGL context creation failed: ") + lastLine(report.str());
    }
    return window;
}
