// Whether anything of the window can be seen, so the loop draws no frames nobody sees.
#pragma once

#include <SFML/Window/WindowHandle.hpp>

#include <chrono>

class WindowVisibility {
public:
    explicit WindowVisibility(sf::WindowHandle window);
    ~WindowVisibility();

    WindowVisibility(const WindowVisibility&) = delete;
    WindowVisibility& operator=(const WindowVisibility&) = delete;

    // False while the window is minimised, unmapped or on a workspace that is not shown.
    bool visible() const;

    // Returns when the window's state may have changed or input arrives, at the latest after the timeout.
    void wait(std::chrono::milliseconds timeout) const;

private:
#ifdef _WIN32
    sf::WindowHandle window;
#else
    struct _XDisplay* display;
    sf::WindowHandle window;
    unsigned long netWmState;
    unsigned long netWmStateHidden;
#endif
};
