// Start-up, the frame loop and shut-down, with the one place where failures are reported.
#pragma once

#include "platform/tweak_bar.h"

// Returns the process's exit status: 0 after a normal run, 1 after any failure.
int appMain();

// Starts the panel library, tells it the desktop size and creates the bar "settings" with its
// definitions. The handle is null when the library could not make the bar.
tweak::TwBar* createSettingsPanel();
