// Holds a file open without sharing it, as a program that has it open for writing may, so that no
// other program can open it, for tests that need a resource the viewer cannot read.
//
//   file_lock.exe PATH    opens PATH, prints "locked" and holds it until its standard input ends
//
// Exit status: 0 once the lock is released, 2 on wrong usage, 3 when PATH cannot be opened.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: file_lock.exe PATH\n");
        return 2;
    }
    // No share flags: every other open of the file fails with a sharing violation while this lives.
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "file_lock: cannot open the file (error %lu)\n", GetLastError());
        return 3;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}
