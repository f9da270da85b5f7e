// The panel layer's drawing: every bar as a Dear ImGui window over the finished frame.
#pragma once

#include "platform/tweak_bar.h"

#include <memory>
#include <vector>

namespace tweak {

// Draws the bars for a window of the given size into the bound framebuffer, seconds after the
// last draw. The OpenGL renderer must have started in the current context; the state it changes
// it sets back.
void drawBars(const std::vector<std::unique_ptr<TwBar>>& bars, int windowWidth, int windowHeight, float seconds);

} // namespace tweak
