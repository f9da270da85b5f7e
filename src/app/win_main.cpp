// The process entry point on Windows, a GUI program without a console: its arguments are
// ignored, the exit status is appMain's.
#include "app/app_main.h"
#include "platform/process.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    prepareProcess();
    return appMain();
}
