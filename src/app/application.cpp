// The frame loop, the event table and the key table.
#include "app/application.h"

#include "platform/window_visibility.h"
#include "scene/rotation.h"

#include <SFML/System/Clock.hpp>

#include <algorithm>
#ifdef VELTORA_FRAME_CHECKS
#include <cstdio>
#endif

namespace {

// Letter keys read shift from the keyboard itself when their release is handled, not from the
// event, so a shift pressed or let go between the release and its handling still counts.
bool shiftHeld()
{
    return sf::Keyboard::isKeyPressed(sf::Keyboard::LShift) || sf::Keyboard::isKeyPressed(sf::Keyboard::RShift);
}

} // namespace

Application::Application(const Config& config, GraphicsContext& graphics, tweak::TwBar* panel)
    : Scene(config, static_cast<int>(graphics.window->getSize().x), static_cast<int>(graphics.window->getSize().y),
            panel),
      graphics(graphics),
      config(config),
      dragging(false),
      lastMouseX(0),
      lastMouseY(0)
{
    if (panel) {
        tweak::TwAddVarRO(panel, "Fps", tweak::TW_TYPE_INT32, &fps, "group='Performance'");
    }
}

int Application::run()
{
    running = true;
    sf::Clock clock;
    int frameCount = 0;
    float secondAccumulator = 0.0f;
    float tenthAccumulator = 0.0f;
    const WindowVisibility visibility(graphics.window->getSystemHandle());
    while (running) {
        const float dt = clock.restart().asSeconds();
        earth.update(dt);
        handleEvents();
        // A frame nobody can see costs the processor all the same: while the window is hidden the
        // loop waits instead, and the time it waited turns the planet on the next pass.
        if (visibility.visible()) {
            render(graphics);
#ifdef VELTORA_FRAME_CHECKS
            // Test builds only: the presented frame's number and the OpenGL errors it left, for the soak run.
            static long framesPresented = 0;
            std::fprintf(stderr, "frame %ld\n", ++framesPresented);
            for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
                std::fprintf(stderr, "OpenGL error 0x%04x\n", error);
            }
#endif
            ++frameCount;
        } else {
            visibility.wait(std::chrono::milliseconds(100));
        }
        secondAccumulator += dt;
        tenthAccumulator += dt;
        // Restarting from 0 rather than from the excess means one change per frame at low rates.
        if (tenthAccumulator >= 0.1f) {
            sampleSpeedKeys(earth.rotationSpeed);
            tenthAccumulator = 0.0f;
        }
        if (secondAccumulator >= 1.0f) {
            fps = frameCount;
            frameCount = 0;
            secondAccumulator = 0.0f;
        }
    }
    return 0;
}

void Application::handleEvents()
{
    sf::Event event;
    while (graphics.window->pollEvent(event)) {
        handleEvent(event);
    }
}

void Application::handleEvent(const sf::Event& event)
{
    switch (event.type) {
    case sf::Event::Closed:
        running = false;
        break;
    case sf::Event::Resized:
        // Only the projection follows the window; the viewport keeps the start-up size.
        camera.width = static_cast<int>(event.size.width);
        camera.height = static_cast<int>(event.size.height);
        camera.aspect = static_cast<float>(camera.width) / static_cast<float>(camera.height);
        camera.updateProjection();
        break;
    case sf::Event::KeyReleased:
        handleKeyReleased(event.key.code);
        break;
    case sf::Event::MouseWheelScrolled:
        if (event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel) {
            camera.zoom(event.mouseWheelScroll.delta);
        }
        break;
    case sf::Event::MouseButtonPressed:
        if (event.mouseButton.button == sf::Mouse::Left) {
            lastMouseX = event.mouseButton.x;
            lastMouseY = event.mouseButton.y;
            dragging = true;
        }
        break;
    case sf::Event::MouseButtonReleased:
        if (event.mouseButton.button == sf::Mouse::Left) {
            dragging = false;
        }
        break;
    case sf::Event::MouseMoved:
        // A recorded position with a zero coordinate is taken as no position yet, so the first
        // move of a drag that starts on the top or left edge does not orbit.
        if (dragging && lastMouseX != 0 && lastMouseY != 0) {
            camera.orbit(lastMouseX - event.mouseMove.x, lastMouseY - event.mouseMove.y);
        }
        lastMouseX = event.mouseMove.x;
        lastMouseY = event.mouseMove.y;
        break;
    default:
        break;
    }
}

void Application::handleKeyReleased(sf::Keyboard::Key key)
{
    switch (key) {
    case sf::Keyboard::A: useDayTexture = !useDayTexture; break;
    case sf::Keyboard::C: useCloudMap = !useCloudMap; break;
    case sf::Keyboard::D: useDiffuse = !useDiffuse; break;
    case sf::Keyboard::E: earthVisible = !earthVisible; break;
    case sf::Keyboard::G: glowVisible = !glowVisible; break;
    case sf::Keyboard::H: helpVisible = !helpVisible; break;
    case sf::Keyboard::I: useNightTexture = !useNightTexture; break;
    case sf::Keyboard::L: glowFilterSteps = std::max(0, glowFilterSteps + (shiftHeld() ? 1 : -1)); break;
    case sf::Keyboard::N: useNormalMap = !useNormalMap; break;
    case sf::Keyboard::O: useSpecularMap = !useSpecularMap; break;
    case sf::Keyboard::P: useSpecular = !useSpecular; break;
    case sf::Keyboard::S: skyboxVisible = !skyboxVisible; break;
    case sf::Keyboard::T: tweakbarVisible = !tweakbarVisible; break;
    case sf::Keyboard::U: stepSpecularPower(shiftHeld() ? 10 : -10); break;
    case sf::Keyboard::W: useSeaDepthMap = !useSeaDepthMap; break;
    case sf::Keyboard::Escape: running = false; break;
    default: break;
    }
}

void Application::stepSpecularPower(int step)
{
    specularPower += step;
    if (specularPower < 1) {
        specularPower = 1;
    }
}

void Application::sampleSpeedKeys(float& rotationSpeed) const
{
    const float step = config.rotationSpeedStepPercent / 100.0f * 0.1f;
    if (sf::Keyboard::isKeyPressed(sf::Keyboard::Add) || sf::Keyboard::isKeyPressed(sf::Keyboard::Equal)) {
        rotationSpeed = scaledRotationSpeed(rotationSpeed, 1.0f + step);
    } else if (sf::Keyboard::isKeyPressed(sf::Keyboard::Subtract) || sf::Keyboard::isKeyPressed(sf::Keyboard::Dash)) {
        rotationSpeed = scaledRotationSpeed(rotationSpeed, 1.0f - step);
    }
}
