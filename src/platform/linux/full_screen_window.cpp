// Opening the full-screen window on an X display.
#include "platform/full_screen_window.h"

#include "platform/linux/display.h"
#include "platform/linux/x_error_trap.h"

#include <SFML/Window/VideoMode.hpp>

#include <string>

std::unique_ptr<sf::Window> openFullScreenWindow(const sf::ContextSettings& settings)
{
    if (!displayUsable(settings.depthBits, settings.stencilBits)) {
        throw std::string("Could not initialize window!");
    }
    // A server that refuses the context (an indirect one, or none for want of a driver) answers
    // with an X error, which Xlib's own handler would turn into its raw report and an exit.
    const XErrorTrap trap;
    auto window = std::make_unique<sf::Window>(sf::VideoMode::getDesktopMode(), "", sf::Style::Fullscreen, settings);
    const std::string refused = trap.firstError();
    if (!refused.empty()) {
        // Closed while the trap holds: taking down what was made of the context raises more errors.
        window.reset();
        throw std::string("OpenGL context creation failed: ") + refused;
    }
    return window;
}
