// Window visibility on Windows: a minimised window shows nothing.
#include "platform/window_visibility.h"

#include <windows.h>

WindowVisibility::WindowVisibility(sf::WindowHandle window)
    : window(window)
{
}

WindowVisibility::~WindowVisibility() = default;

bool WindowVisibility::visible() const
{
    return IsIconic(window) == 0;
}

void WindowVisibility::wait(std::chrono::milliseconds timeout) const
{
    // With no handles given, a message newly arriving in this thread's queue or the timeout ends
    // the wait; the message itself stays queued.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(timeout.count()), QS_ALLINPUT);
}
