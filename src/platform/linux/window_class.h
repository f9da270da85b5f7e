// The WM_CLASS of the program's windows, by which a dock matches them to the desktop entry.
#pragma once

constexpr char windowInstanceName[] = "veltora";
constexpr char windowClassName[] = "Veltora";
