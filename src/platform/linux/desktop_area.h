// Where on the X screen the full-screen window belongs.
#pragma once

#include <SFML/Window/VideoMode.hpp>

// The monitor that desktopMode() describes: its top left corner on the screen, its mode, and its
// index among the screen's monitors (the window manager's numbering), or -1 for the whole screen.
struct DesktopArea {
    int x;
    int y;
    sf::VideoMode mode;
    int monitor;
};

DesktopArea desktopArea();
