// The read-only engine panel: the few panel-library operations the program calls, drawn with
// Dear ImGui. A namespace of its own keeps these names apart from any other panel library.
#pragma once

#include <string>
#include <vector>

namespace tweak {

enum TwGraphAPI { TW_OPENGL_CORE = 2 };

// TW_TYPE_INT16 reads the first two bytes of the variable; TW_TYPE_BOOL8 one byte, zero meaning off;
// TW_TYPE_DIR3F three floats.
enum TwType { TW_TYPE_BOOL8, TW_TYPE_INT16, TW_TYPE_INT32, TW_TYPE_FLOAT, TW_TYPE_DIR3F };

// One read-only entry. The variable belongs to its owner and is read at every draw.
struct TwEntry {
    std::string label;
    TwType type;
    const void* variable;
    std::string group;  // empty: at the top level of the bar
    int precision;      // decimals of a float; -1 for the shortest exact form
};

// A bar as the layer holds it. Only the layer writes it; tests read it.
struct TwBar {
    std::string name;
    std::string title;
    int width;
    int height;
    int valuesWidth;
    std::vector<TwEntry> entries; // in registration order
};

// Each returns 1 on success and 0 on failure, reporting the reason on standard error.
int TwInit(TwGraphAPI graphApi, void* device);
int TwWindowSize(int width, int height);
TwBar* TwNewBar(const char* name);
int TwDefine(const char* definition);
int TwAddVarRO(TwBar* bar, const char* name, TwType type, const void* variable, const char* definition);
// Draws every bar over the bound framebuffer and leaves the OpenGL state as it found it.
int TwDraw();
int TwDeleteBar(TwBar* bar);
int TwTerminate();

// The text an entry's value column shows for the variable's current value.
std::string TwValueText(const TwEntry& entry);
// Where the arrow of a direction points on screen, as a fraction of the glyph's radius:
// x to the right, y downwards, the vector seen along -z with its length normalised.
void TwDirectionArrow(const float direction[3], float& screenX, float& screenY);

} // namespace tweak
