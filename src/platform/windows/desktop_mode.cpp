// The desktop mode on Windows: the window library's, which is already the primary monitor's.
#include "platform/desktop_mode.h"

sf::VideoMode desktopMode()
{
    return sf::VideoMode::getDesktopMode();
}
