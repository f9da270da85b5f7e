// Reads and presses the message box of a Windows program, for tests that run it under Wine.
//
//   box_probe.exe CAPTION [TIMEOUT_MS]                 wait for the box, report it, press OK
//   box_probe.exe --expect-none CAPTION [TIMEOUT_MS]   assert that no such box appears in time
//
// Run it with the same WINEPREFIX (and so the same wineserver) as the program under test. It
// waits, 60000 ms unless told otherwise, for a visible top-level dialog (class "#32770") whose
// title is exactly CAPTION, then prints to standard output, UTF-8, one "key=value" per line:
//
//   box=shown
//   caption=Error occured
//   text=First line\nSecond line        the message, escaped so that it stays on one line:
//                                       \\ \n \r \t, and \xHH for any other control character
//   icon=error                          error, warning, information, question, none or unknown
//   buttons=OK                          by control ID, in tab order: OK Cancel Abort Retry
//                                       Ignore Yes No Close Help TryAgain Continue, else idN
//   other_windows=0                     visible top-level windows the box's process has besides
//   pressed=OK                          printed once the box has gone after its OK was clicked
//
// With no box in time it prints "box=none". Exit status:
//   0  the box was read and closed by its OK button; with --expect-none: no box came
//   2  wrong usage
//   3  no box came in time
//   4  with --expect-none: a box came (it is still read, reported and pressed)
//   5  the box has no OK button (pressed=none), or it did not close (pressed=failed)
//
// Build: x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wpedantic -static -municode
//        box_probe.cpp -o box_probe.exe -luser32 -lgdi32
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD pollMs = 50;
constexpr DWORD paintWaitMs = 5000;
constexpr DWORD closeWaitMs = 10000;

std::wstring windowText(HWND window)
{
    // WM_GETTEXT is marshalled across processes, so this reads the box's own controls.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

// One line per value, whatever the value holds, so a test can split the output at line feeds.
std::string escaped(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            result += "\\\\";
        else if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else if (c == '\t')
            result += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            result += hex;
        } else
            result += c;
    }
    return result;
}

void report(const char* key, const std::string& value)
{
    std::printf("%s=%s\n", key, value.c_str());
    std::fflush(stdout);
}

struct BoxSearch {
    const std::wstring& caption;
    HWND box;
};

BOOL CALLBACK matchBox(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<BoxSearch*>(context);
    // FindWindow compares titles without regard to case; the caption must match exactly. A box
    // is visible only once its dialog procedure has filled it in.
    if (IsWindowVisible(window) && className(window) == L"#32770" &&
        windowText(window) == search.caption) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

HWND waitForBox(const std::wstring& caption, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        BoxSearch search{caption, nullptr};
        EnumWindows(matchBox, reinterpret_cast<LPARAM>(&search));
        if (search.box || GetTickCount64() >= deadline)
            return search.box;
        Sleep(pollMs);
    }
}

// A 32-bit top-down picture in memory that GDI draws into and the probe reads back.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill) : dc_(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<std::uint32_t*>(bits);
        count_ = static_cast<size_t>(width) * static_cast<size_t>(height);
        std::fill(pixels_, pixels_ + count_, fill);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    size_t size() const { return count_; }
    // Call GdiFlush() after drawing and before reading: GDI may still hold drawing back.
    std::uint32_t pixel(size_t at) const { return pixels_[at] & 0xffffffu; }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    size_t count_ = 0;
};

// Whether the picture shows the icon: every pixel that the icon covers fully must be the icon's
// own. Drawn on black and on white, such a pixel comes out the same both times; the others are
// the box's background showing through and are not compared.
bool shows(const Canvas& shown, HICON icon, int width, int height)
{
    Canvas onBlack(width, height, 0x000000u);
    Canvas onWhite(width, height, 0xffffffu);
    DrawIconEx(onBlack.dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    DrawIconEx(onWhite.dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    GdiFlush();
    size_t covered = 0;
    for (size_t at = 0; at < shown.size(); ++at) {
        if (onBlack.pixel(at) != onWhite.pixel(at))
            continue;
        ++covered;
        if (shown.pixel(at) != onBlack.pixel(at))
            return false;
    }
    return covered > 0;
}

// The box's icon control holds a handle to one of the system icons, but under Wine each process
// loads those icons for itself and handles of another process can neither be compared nor drawn.
// So the control's pixels on the screen are compared with the probe's own copies of the icons,
// which come from the same system library and are drawn at the same size.
std::string iconName(HWND iconControl)
{
    if (!iconControl || !IsWindowVisible(iconControl) ||
        !SendMessageW(iconControl, STM_GETICON, 0, 0))
        return "none";
    RECT client;
    GetClientRect(iconControl, &client);
    const int width = client.right;
    const int height = client.bottom;
    POINT origin = {0, 0};
    ClientToScreen(iconControl, &origin);
    // A box wider or taller than the screen is centred with its icon off the screen; moved to the
    // screen's corner, it shows the icon and reads as before.
    if (origin.x < 0 || origin.y < 0 || origin.x + width > GetSystemMetrics(SM_CXSCREEN) ||
        origin.y + height > GetSystemMetrics(SM_CYSCREEN)) {
        SetWindowPos(GetParent(iconControl), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        origin = {0, 0};
        ClientToScreen(iconControl, &origin);
    }

    const struct {
        const char* name;
        LPCWSTR id;
    } icons[] = {{"error", IDI_ERROR},
                 {"warning", IDI_WARNING},
                 {"information", IDI_INFORMATION},
                 {"question", IDI_QUESTION}};
    // A box that has just become visible may not have painted yet.
    const ULONGLONG deadline = GetTickCount64() + paintWaitMs;
    do {
        Canvas shown(width, height, 0);
        const HDC screen = GetDC(nullptr);
        BitBlt(shown.dc(), 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
        GdiFlush();
        for (const auto& icon : icons) {
            if (shows(shown, LoadIconW(nullptr, icon.id), width, height))
                return icon.name;
        }
        Sleep(pollMs);
    } while (GetTickCount64() < deadline);
    return "unknown";
}

std::string buttonName(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    case IDNO: return "No";
    case IDCLOSE: return "Close";
    case IDHELP: return "Help";
    case IDTRYAGAIN: return "TryAgain";
    case IDCONTINUE: return "Continue";
    default: return "id" + std::to_string(id);
    }
}

struct Controls {
    HWND icon = nullptr;
    HWND text = nullptr;
    std::vector<HWND> buttons;
};

// The box is a dialog template of statics and push buttons; Wine gives the icon ID 1088 and the
// text ID 0xffff, but telling them apart by kind does not depend on those numbers. Buttons the
// box does not use are destroyed or hidden, so only visible ones count.
BOOL CALLBACK sortControl(HWND control, LPARAM context)
{
    auto& controls = *reinterpret_cast<Controls*>(context);
    const std::wstring kind = className(control);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON)
        controls.icon = control;
    else if (kind == L"Static" && !controls.text)
        controls.text = control;
    else if (kind == L"Button" && IsWindowVisible(control))
        controls.buttons.push_back(control);
    return TRUE;
}

struct WindowCount {
    DWORD process;
    HWND box;
    int count;
};

BOOL CALLBACK countWindow(HWND window, LPARAM context)
{
    auto& windows = *reinterpret_cast<WindowCount*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows.process && window != windows.box && IsWindowVisible(window))
        ++windows.count;
    return TRUE;
}

// Reports the box and clicks its OK button; returns whether the box went away after the click.
bool readAndPress(HWND box)
{
    Controls controls;
    EnumChildWindows(box, sortControl, reinterpret_cast<LPARAM>(&controls));
    WindowCount windows{0, box, 0};
    GetWindowThreadProcessId(box, &windows.process);
    EnumWindows(countWindow, reinterpret_cast<LPARAM>(&windows));

    std::string buttons;
    HWND ok = nullptr;
    for (const HWND button : controls.buttons) {
        const int id = GetDlgCtrlID(button);
        buttons += (buttons.empty() ? "" : " ") + buttonName(id);
        if (id == IDOK)
            ok = button;
    }
    report("box", "shown");
    report("caption", escaped(utf8(windowText(box))));
    report("text", escaped(utf8(controls.text ? windowText(controls.text) : std::wstring())));
    report("icon", iconName(controls.icon));
    report("buttons", buttons);
    report("other_windows", std::to_string(windows.count));

    if (!ok) {
        report("pressed", "none");
        return false;
    }
    // BM_CLICK goes through the button's own press and release, so the box ends as it does for
    // a user's click and MessageBox returns IDOK.
    SendMessageTimeoutW(ok, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, closeWaitMs, nullptr);
    const ULONGLONG deadline = GetTickCount64() + closeWaitMs;
    while (IsWindow(box) && GetTickCount64() < deadline)
        Sleep(pollMs);
    const bool closed = !IsWindow(box);
    report("pressed", closed ? "OK" : "failed");
    return closed;
}

int usage()
{
    std::fprintf(stderr, "usage: box_probe [--expect-none] CAPTION [TIMEOUT_MS]\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Line feeds alone, as the tests on the other side of the pipe expect.
    _setmode(_fileno(stdout), _O_BINARY);

    int at = 1;
    const bool expectNone = at < argc && std::wcscmp(argv[at], L"--expect-none") == 0;
    if (expectNone)
        ++at;
    if (at >= argc || argc - at > 2)
        return usage();
    const std::wstring caption = argv[at];
    DWORD timeoutMs = 60000;
    if (at + 1 < argc) {
        wchar_t* end = nullptr;
        const unsigned long value = std::wcstoul(argv[at + 1], &end, 10);
        if (end == argv[at + 1] || *end != L'\0')
            return usage();
        timeoutMs = static_cast<DWORD>(value);
    }

    const HWND box = waitForBox(caption, timeoutMs);
    if (!box) {
        report("box", "none");
        if (expectNone)
            return 0;
        std::fprintf(stderr, "box_probe: no dialog titled \"%s\" appeared within %lu ms\n",
                     utf8(caption).c_str(), static_cast<unsigned long>(timeoutMs));
        return 3;
    }
    const bool closed = readAndPress(box);
    if (expectNone)
        return 4;
    return closed ? 0 : 5;
}
