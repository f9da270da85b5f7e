// Start-up, the frame loop and shut-down, with the one place where failures are reported.
#pragma once

// Returns the process's exit status: 0 after a normal run, 1 after any failure.
int appMain();
