// The frame loop and the input handling: the scene extended with the window, the configuration,
// the drag state and the frame counter.
#pragma once

#include "config/config.h"
#include "graphics/graphics_context.h"
#include "platform/tweak_bar.h"
#include "scene/scene.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

class Application : public Scene {
public:
    // Builds the scene at the window's current size; the panel may be null.
    Application(const Config& config, GraphicsContext& graphics, tweak::TwBar* panel);

    // Runs frames until Escape is released or the window is closed; returns 0. The frame whose
    // events asked to quit is still rendered and presented. While the window cannot be seen no
    // frame is drawn: each pass waits for the window or for input, a tenth of a second at most.
    int run();

    // Applies every event waiting in the window's queue.
    void handleEvents();

    // Applies one window event; event types without a binding are ignored.
    void handleEvent(const sf::Event& event);

    // Adds the step to the specular power, which never drops below 1.
    void stepSpecularPower(int step);

    // Scales the speed by 1 + s/1000 while a plus key is down, otherwise by 1 - s/1000 while a
    // minus key is down, s being the configured step in percent; the result stays within
    // [slowestRotationSpeed, fastestRotationSpeed]. Reads the keyboard's real-time state.
    void sampleSpeedKeys(float& rotationSpeed) const;

    GraphicsContext& graphics;
    const Config& config;
    bool running = false;
    bool dragging;
    int lastMouseX;
    int lastMouseY;
    // Frames in the last completed counting window of at least one second.
    int fps = 0;

private:
    void handleKeyReleased(sf::Keyboard::Key key);
};
