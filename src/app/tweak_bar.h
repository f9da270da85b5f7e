// The read-only engine panel: the few panel-library operations the program calls, drawn with
// Dear ImGui. A namespace of its own keeps these names apart from any other panel library.
#pragma once

namespace tweak {

struct TwBar;

enum TwGraphAPI { TW_OPENGL_CORE = 2 };

enum TwType { TW_TYPE_BOOL8, TW_TYPE_INT16, TW_TYPE_INT32, TW_TYPE_FLOAT, TW_TYPE_DIR3F };

// Each returns 1 on success and 0 on failure, reporting the reason on standard error.
int TwInit(TwGraphAPI graphApi, void* device);
int TwWindowSize(int width, int height);
TwBar* TwNewBar(const char* name);
int TwDefine(const char* definition);
int TwAddVarRO(TwBar* bar, const char* name, TwType type, const void* variable, const char* definition);
int TwDraw();
int TwDeleteBar(TwBar* bar);
int TwTerminate();

} // namespace tweak
