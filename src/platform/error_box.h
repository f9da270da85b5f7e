// The modal message box that reports a failed start-up.
#pragma once

#include <string>

// Writes the caption and the text to standard error, then shows them in a modal box with an
// error icon and one OK button when a display is available; returns when the user closes it.
void showErrorBox(std::string text, std::string caption);
