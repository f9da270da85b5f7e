// The one full-screen window with its OpenGL context, opened where the window system can offer it.
#pragma once

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/Window.hpp>

#include <memory>

// Opens a window at the desktop mode (one monitor's, desktopMode()) with the empty title,
// sf::Style::Fullscreen and the given settings, full-screen on that monitor and of its size; its
// OpenGL context is current on return. Throws "Could not initialize window!" where
// the window system cannot be reached or offers no pixel format with the settings' depth and
// stencil bits (the window library would abort or crash there), and "OpenGL context creation
// failed: " with the system's reason where it refuses the context. Leaves no window behind when
// it throws.
std::unique_ptr<sf::Window> openFullScreenWindow(const sf::ContextSettings& settings);
