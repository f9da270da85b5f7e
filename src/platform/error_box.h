// The modal message box that reports a failed start-up.
#pragma once

#include <string>

// Writes the caption and the text to standard error, then shows them in a modal box with an
// error icon and one OK button when a display and a font are available; returns when the user
// closes it. A standard error that is a broken pipe loses the line and nothing else.
void showErrorBox(std::string text, std::string caption);
