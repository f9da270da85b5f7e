// A stand-in for the viewer's failure path, to prove box_probe against a box whose contents are
// known: it reports the text on standard error, shows it in MessageBoxA and exits with status 1.
//
//   box_fixture.exe [--window closed|open] ICON CAPTION TEXT
//
// ICON is error, warning, information, question or none. In TEXT, \n stands for a line feed and
// \\ for a backslash, so that several lines pass through one argument. --window first shows a
// window of the fixture's own and then closes it before the box (as the viewer does) or leaves
// it open, so that the probe's count of other windows can be seen to be 0 and 1.
//
// Build: x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -static -mwindows
//        box_fixture.cpp -o box_fixture.exe -luser32
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string unescaped(const char* text)
{
    std::string result;
    for (; *text; ++text) {
        if (text[0] == '\\' && text[1] == 'n') {
            result += '\n';
            ++text;
        } else if (text[0] == '\\' && text[1] == '\\') {
            result += '\\';
            ++text;
        } else
            result += *text;
    }
    return result;
}

bool iconStyle(const char* name, UINT& style)
{
    const struct {
        const char* name;
        UINT style;
    } icons[] = {{"error", MB_ICONERROR},
                 {"warning", MB_ICONWARNING},
                 {"information", MB_ICONINFORMATION},
                 {"question", MB_ICONQUESTION},
                 {"none", 0}};
    for (const auto& icon : icons) {
        if (std::strcmp(name, icon.name) == 0) {
            style = icon.style;
            return true;
        }
    }
    return false;
}

// Lets the window be created, shown and painted before the fixture goes on.
void handleMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND openWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "BoxFixtureWindow";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("BoxFixtureWindow", "Box fixture", WS_OVERLAPPEDWINDOW, 0, 0,
                                      640, 480, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    handleMessages();
    return window;
}

int usage()
{
    std::fprintf(stderr, "usage: box_fixture [--window closed|open] "
                         "error|warning|information|question|none CAPTION TEXT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int at = 1;
    const char* window = nullptr;
    if (at + 1 < argc && std::strcmp(argv[at], "--window") == 0) {
        window = argv[at + 1];
        at += 2;
        if (std::strcmp(window, "closed") != 0 && std::strcmp(window, "open") != 0)
            return usage();
    }
    UINT icon = 0;
    if (argc - at != 3 || !iconStyle(argv[at], icon))
        return usage();
    const char* caption = argv[at + 1];
    const std::string text = unescaped(argv[at + 2]);

    if (window) {
        const HWND own = openWindow();
        if (std::strcmp(window, "closed") == 0) {
            DestroyWindow(own);
            handleMessages();
        }
    }
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    std::fflush(stderr);
    const int pressed = MessageBoxA(nullptr, text.c_str(), caption, MB_OK | icon);
    // 1 as the viewer after its box; anything else means the box did not end through OK.
    return pressed == IDOK ? 1 : 6;
}
