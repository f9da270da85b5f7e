// The size the full-screen window and everything laid out for it take from the desktop.
#pragma once

#include <SFML/Window/VideoMode.hpp>

// The video mode of the one monitor that the full-screen window fills: on a screen made of
// several monitors, the primary, or the first where none is primary; otherwise the whole screen.
// Its width and height are also the size the panel is told and the scene is laid out for.
sf::VideoMode desktopMode();
