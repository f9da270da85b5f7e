// Where on the X screen the full-screen window belongs.
#pragma once

#include <SFML/Window/VideoMode.hpp>

// The monitor that desktopMode() describes: its top left corner on the screen and its mode.
struct DesktopArea {
    int x;
    int y;
    sf::VideoMode mode;
};

DesktopArea desktopArea();
