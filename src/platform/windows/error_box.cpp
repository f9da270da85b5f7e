// The failure report: standard error when one is attached, then the system's modal message box.
#include "platform/error_box.h"

#include <windows.h>

#include <cstdio>

void showErrorBox(std::string text, std::string caption)
{
    // A GUI program has no standard error unless its starter handed one down; without it the
    // write fails quietly and the box is all there is.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);

    // No owner window: the program's own window is closed by now. The texts go as they are, in
    // the system's ANSI code page.
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
