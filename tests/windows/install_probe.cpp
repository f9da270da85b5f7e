// Reads what the setup program leaves in Windows through the system's own interfaces, for the
// package tests on the host side. Prints "name=value" lines in UTF-8.
//   install_probe link SHORTCUT      the shortcut's target, arguments, working directory and icon
//   install_probe start SHORTCUT     starts the shortcut's program and ends with its exit status
//   install_probe entry NAME         the values of the uninstall entry NAME in the 64-bit view,
//                                    or "absent"
//   install_probe version PROGRAM    the version information's strings
//   install_probe icons PROGRAM [FOLDER]
//                                    the size, depth and form (PNG or bitmap) of each picture of
//                                    the program's first icon; with FOLDER, each picture's pixels
//                                    written there as icon-SIZE.png (a PNG entry's own bytes) or
//                                    icon-SIZE.pam (a bitmap entry, decoded with its transparency)
//   install_probe controls TITLE     the visible controls of the visible window whose title begins
//                                    with TITLE, one a line as "control=CLASS|TEXT" (the first
//                                    line of the text), with "|checked" or "|unchecked" for check
//                                    boxes; or "absent"
//   install_probe click TITLE TEXT   clicks the visible button TEXT of that window
// Ends with status 0 (start: the program's), or 1 with the failing call on standard error.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Failure {
    std::string what;
};

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
        nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
        nullptr);
    return result;
}

void print(const std::string& name, const std::wstring& value)
{
    std::printf("%s=%s\n", name.c_str(), utf8(value).c_str());
}

void check(HRESULT result, const char* call)
{
    if (FAILED(result)) {
        throw Failure{std::string(call) + " failed with " + std::to_string(static_cast<unsigned long>(result))};
    }
}

struct Link {
    std::wstring target;
    std::wstring arguments;
    std::wstring directory;
    std::wstring icon;
    int iconIndex = 0;
};

Link readLink(const wchar_t* path)
{
    check(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), "CoInitializeEx");
    IShellLinkW* shellLink = nullptr;
    check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
              reinterpret_cast<void**>(&shellLink)),
        "CoCreateInstance(ShellLink)");
    IPersistFile* file = nullptr;
    check(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)),
        "QueryInterface(IPersistFile)");
    check(file->Load(path, STGM_READ), "IPersistFile::Load");

    Link link;
    wchar_t text[MAX_PATH * 2] = {};
    check(shellLink->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH), "IShellLinkW::GetPath");
    link.target = text;
    check(shellLink->GetArguments(text, MAX_PATH * 2), "IShellLinkW::GetArguments");
    link.arguments = text;
    check(shellLink->GetWorkingDirectory(text, MAX_PATH * 2), "IShellLinkW::GetWorkingDirectory");
    link.directory = text;
    check(shellLink->GetIconLocation(text, MAX_PATH * 2, &link.iconIndex), "IShellLinkW::GetIconLocation");
    link.icon = text;

    file->Release();
    shellLink->Release();
    CoUninitialize();
    return link;
}

void printLink(const wchar_t* path)
{
    const Link link = readLink(path);
    print("target", link.target);
    print("arguments", link.arguments);
    print("directory", link.directory);
    print("icon", link.icon + L"," + std::to_wstring(link.iconIndex));
}

// Starts the shortcut's program as the shell does, with its arguments and in its working
// directory, and returns the program's exit status once it has ended. (Wine's start.exe, given a
// shortcut, does not wait for the program it starts.)
int startLink(const wchar_t* path)
{
    const Link link = readLink(path);
    std::wstring commandLine = L"\"" + link.target + L"\"";
    if (!link.arguments.empty()) {
        commandLine += L" " + link.arguments;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(link.target.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            link.directory.empty() ? nullptr : link.directory.c_str(), &startup, &process)) {
        throw Failure{"CreateProcessW failed with " + std::to_string(GetLastError())};
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

void printEntry(const wchar_t* name)
{
    const std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + name;
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key);
    if (opened == ERROR_FILE_NOT_FOUND) {
        std::printf("absent\n");
        return;
    }
    check(HRESULT_FROM_WIN32(opened), "RegOpenKeyExW");
    for (DWORD i = 0;; ++i) {
        wchar_t valueName[256];
        DWORD nameLength = 256;
        DWORD type = 0;
        BYTE data[4096];
        DWORD dataSize = sizeof(data);
        const LONG read = RegEnumValueW(key, i, valueName, &nameLength, nullptr, &type, data, &dataSize);
        if (read == ERROR_NO_MORE_ITEMS) {
            break;
        }
        check(HRESULT_FROM_WIN32(read), "RegEnumValueW");
        if (type == REG_DWORD) {
            DWORD number = 0;
            std::memcpy(&number, data, sizeof(number));
            print(utf8(valueName), std::to_wstring(number));
        } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
            print(utf8(valueName), std::wstring(reinterpret_cast<const wchar_t*>(data)));
        } else {
            print(utf8(valueName), L"(type " + std::to_wstring(type) + L")");
        }
    }
    RegCloseKey(key);
}

void printVersion(const wchar_t* program)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::vector<BYTE> info(size);
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, info.data())) {
        throw Failure{"GetFileVersionInfoW failed"};
    }
    // The strings of the first language the file lists.
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length)
        || length < sizeof(Translation)) {
        throw Failure{"the version information has no translation"};
    }
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
             L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring(block) + name;
        if (VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value) {
            print(utf8(name), value);
        }
    }
}

// An icon group, as resources hold it: a header, then one entry a size naming its image.
#pragma pack(push, 2)
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    WORD id;
};
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// The first icon group is the one that Explorer shows for a program. A resource is named by a
// number or by a text that lives only as long as the enumeration.
struct FirstGroup {
    LPCWSTR name = nullptr;
    std::wstring text;
};

BOOL CALLBACK takeFirst(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    FirstGroup& first = *reinterpret_cast<FirstGroup*>(found);
    if (IS_INTRESOURCE(name)) {
        first.name = name;
    } else {
        first.text = name;
        first.name = first.text.c_str();
    }
    return FALSE;
}

const void* resource(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD& size)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found) {
        throw Failure{"FindResourceW failed"};
    }
    size = SizeofResource(module, found);
    return LockResource(LoadResource(module, found));
}

void writeFile(const std::wstring& path, const void* bytes, std::size_t size)
{
    FILE* out = _wfopen(path.c_str(), L"wb");
    const bool written = out && std::fwrite(bytes, 1, size, out) == size;
    if (!out || std::fclose(out) != 0 || !written) {
        throw Failure{"could not write " + utf8(path)};
    }
}

bool isPng(const unsigned char* bytes, DWORD size)
{
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

// A bitmap entry as RGBA rows from the top, in a PAM file. 32-bit pixels carry their own alpha, and
// the one-bit mask that follows the colour rows (set: transparent), which older readers draw by,
// must not contradict it where a pixel is wholly clear or wholly opaque; the older 24-bit pixels take
// their transparency from the mask alone.
std::string bitmapAsPam(const unsigned char* bytes, DWORD size, int width, int height)
{
    BITMAPINFOHEADER header;
    if (size < sizeof header) {
        throw Failure{"a bitmap entry shorter than its header"};
    }
    std::memcpy(&header, bytes, sizeof header);
    const int bits = header.biBitCount;
    if (header.biSize != sizeof header || header.biWidth != width || header.biHeight != 2 * height
        || header.biCompression != BI_RGB || (bits != 32 && bits != 24)) {
        throw Failure{"a bitmap entry of a form this probe does not read"};
    }
    const std::size_t colourRow = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t rows = static_cast<std::size_t>(height);
    if (size < sizeof header + (colourRow + maskRow) * rows) {
        throw Failure{"a bitmap entry shorter than its pixels and mask"};
    }
    const unsigned char* colours = bytes + sizeof header;
    const unsigned char* mask = colours + colourRow * rows;
    std::string pam = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height)
        + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (std::size_t row = rows; row-- > 0;) {
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const unsigned char* pixel = colours + row * colourRow + x * static_cast<std::size_t>(bits / 8);
            const bool masked = mask[row * maskRow + x / 8] & (0x80 >> (x % 8));
            const unsigned char alpha = bits == 32 ? pixel[3] : (masked ? 0 : 255);
            if ((alpha == 0 && !masked) || (alpha == 255 && masked)) {
                throw Failure{"the mask of a bitmap entry contradicts its alpha"};
            }
            pam += static_cast<char>(pixel[2]);
            pam += static_cast<char>(pixel[1]);
            pam += static_cast<char>(pixel[0]);
            pam += static_cast<char>(alpha);
        }
    }
    return pam;
}

void printIcons(const wchar_t* program, const wchar_t* folder)
{
    HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        throw Failure{"LoadLibraryExW failed"};
    }
    FirstGroup group;
    EnumResourceNamesW(module, RT_GROUP_ICON, takeFirst, reinterpret_cast<LONG_PTR>(&group));
    if (!group.name) {
        throw Failure{"the program has no icon"};
    }
    DWORD size = 0;
    const auto* header = static_cast<const GroupHeader*>(resource(module, group.name, RT_GROUP_ICON, size));
    const auto* entries = reinterpret_cast<const GroupEntry*>(header + 1);
    for (WORD i = 0; i < header->count; ++i) {
        // A width of 0 stands for 256.
        const int width = entries[i].width == 0 ? 256 : entries[i].width;
        const int height = entries[i].height == 0 ? 256 : entries[i].height;
        DWORD imageSize = 0;
        const auto* image = static_cast<const unsigned char*>(
            resource(module, MAKEINTRESOURCEW(entries[i].id), RT_ICON, imageSize));
        const bool png = isPng(image, imageSize);
        std::printf("icon=%dx%d %d bits %s\n", width, height, entries[i].bits, png ? "PNG" : "bitmap");
        if (folder) {
            const std::wstring name = std::wstring(folder) + L"\\icon-" + std::to_wstring(width);
            if (png) {
                writeFile(name + L".png", image, imageSize);
            } else {
                const std::string pam = bitmapAsPam(image, imageSize, width, height);
                writeFile(name + L".pam", pam.data(), pam.size());
            }
        }
    }
    FreeLibrary(module);
}

struct Controls {
    const wchar_t* click = nullptr;
    bool clicked = false;
};

// A control's text, asked of the window itself: it may belong to another process.
std::wstring controlText(HWND control)
{
    std::vector<wchar_t> text(4096, L'\0');
    SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    std::wstring line(text.data());
    return line.substr(0, line.find_first_of(L"\r\n"));
}

BOOL CALLBACK visitControl(HWND control, LPARAM data)
{
    auto& controls = *reinterpret_cast<Controls*>(data);
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const std::wstring text = controlText(control);
    if (controls.click) {
        if (std::wcscmp(className, L"Button") == 0 && text == controls.click) {
            SendMessageW(control, BM_CLICK, 0, 0);
            controls.clicked = true;
            return FALSE;
        }
        return TRUE;
    }
    std::wstring line = std::wstring(className) + L"|" + text;
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    if (std::wcscmp(className, L"Button") == 0 && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)) {
        line += SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"|checked" : L"|unchecked";
    }
    print("control", line);
    return TRUE;
}

struct TitledWindow {
    std::wstring title;
    HWND window = nullptr;
};

BOOL CALLBACK takeTitled(HWND window, LPARAM data)
{
    auto& wanted = *reinterpret_cast<TitledWindow*>(data);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wstring(title).rfind(wanted.title, 0) == 0) {
        wanted.window = window;
        return FALSE;
    }
    return TRUE;
}

void visitControls(const wchar_t* title, const wchar_t* click)
{
    TitledWindow wanted{title};
    EnumWindows(takeTitled, reinterpret_cast<LPARAM>(&wanted));
    HWND window = wanted.window;
    if (!window) {
        if (click) {
            throw Failure{"no window of that title"};
        }
        std::printf("absent\n");
        return;
    }
    Controls controls{click};
    EnumChildWindows(window, visitControl, reinterpret_cast<LPARAM>(&controls));
    if (click && !controls.clicked) {
        throw Failure{"no visible button of that text"};
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Lines end as on the host that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = argc > 2 ? argv[1] : L"";
    try {
        if (command == L"link" && argc == 3) {
            printLink(argv[2]);
        } else if (command == L"start" && argc == 3) {
            return startLink(argv[2]);
        } else if (command == L"entry" && argc == 3) {
            printEntry(argv[2]);
        } else if (command == L"version" && argc == 3) {
            printVersion(argv[2]);
        } else if (command == L"icons" && (argc == 3 || argc == 4)) {
            printIcons(argv[2], argc == 4 ? argv[3] : nullptr);
        } else if (command == L"controls" && argc == 3) {
            visitControls(argv[2], nullptr);
        } else if (command == L"click" && argc == 4) {
            visitControls(argv[2], argv[3]);
        } else {
            std::fprintf(stderr, "usage: install_probe link|start|entry|version|icons|controls|click ARGUMENT...\n");
            return 2;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "install_probe: %s\n", failure.what.c_str());
        return 1;
    }
    return 0;
}
