// The read-only engine panel: its bars and entries from start to end, and the texts of its values.
#include "platform/tweak_bar.h"

#include "platform/current_context.h"
#include "platform/tweak_definition.h"
#include "platform/tweak_drawing.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tweak {
namespace {

// What the library keeps between TwInit and TwTerminate.
struct Layer {
    // Both stay 0 until TwWindowSize is called, and a zero on either side makes TwDraw succeed
    // without drawing.
    int windowWidth = 0;
    int windowHeight = 0;
    // Each bar has its own allocation, so the pointer TwNewBar hands out stays valid while this
    // vector grows or loses other bars.
    std::vector<std::unique_ptr<TwBar>> bars;
    // The OpenGL side starts with the first draw, when a context is sure to be current, so that
    // bars can be set up without one.
    bool rendererStarted = false;
    bool rendererFailed = false;
    // The renderer's objects live in the context that was current when it started.
    const void* rendererContext = nullptr;
    // Starts at TwInit, so the first call of TwDraw measures the time since initialisation.
    std::chrono::steady_clock::time_point lastDraw = std::chrono::steady_clock::now();
};

// Null means not initialised. TwInit fills it, TwTerminate empties it, and the functions that use
// it must test it first, since findBar and heldBar dereference it unchecked.
std::unique_ptr<Layer> layer;

// Matches the name given to TwNewBar, not the title, so a bar stays reachable by the same name
// after a label attribute changed its title.
TwBar* findBar(const std::string& name)
{
    for (const auto& bar : layer->bars) {
        if (bar->name == name) {
            return bar.get();
        }
    }
    return nullptr;
}

// The place of a bar among the layer's bars, or the end when the layer does not hold it.
std::vector<std::unique_ptr<TwBar>>::iterator heldBar(const TwBar* bar)
{
    return std::find_if(layer->bars.begin(), layer->bars.end(),
                        [bar](const std::unique_ptr<TwBar>& held) { return held.get() == bar; });
}

std::string formatFloat(float value, int precision)
{
    // Large enough for the longest case the definitions allow: the greatest float has 39 digits
    // before the point, and with a sign, the point and 12 decimals that makes 53 characters.
    char text[64];
    // A negative precision, which TwAddVarRO sets by default, leaves the form to %g: 8.5 gives
    // "8.5", where a precision of 2 gives "8.50".
    if (precision < 0) {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%.*f", precision, static_cast<double>(value));
    }
    return text;
}

} // namespace

int TwInit(TwGraphAPI graphApi, void* device)
{
    if (layer) {
        return reportError("already initialised");
    }
    if (graphApi != TW_OPENGL_CORE || device != nullptr) {
        return reportError("only the OpenGL core profile without a device is supported");
    }
    layer = std::make_unique<Layer>();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep Dear ImGui from reading or writing its settings and log files in the
    // working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    return 1;
}

int TwWindowSize(int width, int height)
{
    if (!layer) {
        return reportError("TwWindowSize before TwInit");
    }
    if (width < 0 || height < 0) {
        return reportError("bad window size " + std::to_string(width) + " x " + std::to_string(height));
    }
    layer->windowWidth = width;
    layer->windowHeight = height;
    return 1;
}

// The layer owns the bar. The returned pointer holds until TwDeleteBar on it or TwTerminate, and
// the caller must not delete it.
TwBar* TwNewBar(const char* name)
{
    if (!layer) {
        reportError("TwNewBar before TwInit");
        return nullptr;
    }
    if (name == nullptr || *name == '\0') {
        reportError("a bar needs a name");
        return nullptr;
    }
    if (findBar(name)) {
        reportError(std::string("bar ") + name + " exists already");
        return nullptr;
    }
    // The library's defaults until a definition changes them.
    layer->bars.push_back(std::make_unique<TwBar>(TwBar{name, name, 200, 320, 100, {}}));
    return layer->bars.back().get();
}

// The first word names the bar and the rest are its attributes. A result of 0 does not mean that
// nothing changed: "Info label=Engine colour=1" on a bar Info sets the title, reports colour and
// returns 0.
int TwDefine(const char* definition)
{
    if (!layer) {
        return reportError("TwDefine before TwInit");
    }
    if (definition == nullptr) {
        return reportError("no definition");
    }
    const std::string text(definition);
    size_t pos = 0;
    skipBlanks(text, pos);
    std::string name;
    if (!readWord(text, pos, false, name)) {
        return reportError("unclosed quote in \"" + text + "\"");
    }
    // An empty or blank definition names no bar and counts as success.
    if (name.empty()) {
        return 1;
    }
    TwBar* bar = findBar(name);
    if (!bar) {
        return reportError("unknown bar " + name + " in \"" + text + "\"");
    }
    std::vector<Attribute> attributes;
    bool applied = readAttributes(text, pos, attributes);
    for (const Attribute& attribute : attributes) {
        // The attribute is applied before the earlier result is looked at; with the operands
        // swapped, the first failure would keep all later attributes from being applied.
        applied = applyBarAttribute(*bar, attribute, text) && applied;
    }
    return applied ? 1 : 0;
}

// Only the address of the variable is kept, so the variable must outlive the entry or the bar. Its
// real size must cover what the type reads, which nothing here can check.
int TwAddVarRO(TwBar* bar, const char* name, TwType type, const void* variable, const char* definition)
{
    if (!layer) {
        return reportError("TwAddVarRO before TwInit");
    }
    // heldBar compares addresses only, so a pointer the layer does not hold is refused before
    // anything is read through it.
    if (bar == nullptr || heldBar(bar) == layer->bars.end()) {
        return reportError("TwAddVarRO on no bar");
    }
    if (name == nullptr || *name == '\0' || variable == nullptr) {
        return reportError("an entry needs a name and a variable");
    }
    // Labels are unique in the whole bar, whatever the group: a second "Angle" is refused even if
    // its definition names another group.
    const auto sameLabel = [name](const TwEntry& entry) { return entry.label == name; };
    if (std::any_of(bar->entries.begin(), bar->entries.end(), sameLabel)) {
        return reportError(std::string("entry ") + name + " exists already in bar " + bar->name);
    }

    // An empty group puts the entry at the top level; -1 leaves the precision to TwValueText.
    TwEntry entry{name, type, variable, "", -1};
    const std::string text(definition ? definition : "");
    std::vector<Attribute> attributes;
    bool applied = readAttributes(text, 0, attributes);
    for (const Attribute& attribute : attributes) {
        applied = applyEntryAttribute(entry, attribute, text) && applied;
    }
    // The entry is added even when an attribute was bad, with the good ones applied. The result is
    // then 0, yet a second call with the same name fails as a duplicate.
    bar->entries.push_back(entry);
    return applied ? 1 : 0;
}

int TwDraw()
{
    // After a failed renderer start each further draw returns 0 without a new report, so the
    // message is not repeated every frame.
    if (!layer || layer->rendererFailed) {
        return 0;
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - layer->lastDraw).count();
    // The clock moves on even when nothing is drawn below, so the first draw after a pause gets
    // the time since the last call, not the whole pause.
    layer->lastDraw = now;
    if (layer->bars.empty() || layer->windowWidth == 0 || layer->windowHeight == 0) {
        return 1;
    }
    if (!layer->rendererStarted) {
        if (!ImGui_ImplOpenGL3_Init("#version 330")) {
            layer->rendererFailed = true;
            return reportError("the OpenGL renderer did not start");
        }
        layer->rendererStarted = true;
        // Kept for TwTerminate, which compares it with the context current at that time.
        layer->rendererContext = currentContext();
    }

    drawBars(layer->bars, layer->windowWidth, layer->windowHeight, seconds);
    return 1;
}

int TwDeleteBar(TwBar* bar)
{
    if (!layer) {
        return reportError("TwDeleteBar before TwInit");
    }
    const auto held = heldBar(bar);
    if (bar == nullptr || held == layer->bars.end()) {
        return reportError("TwDeleteBar on no bar");
    }
    // Destroys the bar and its entries, so the caller's pointer is dead from here on. The
    // variables belong to their owners and are not touched.
    layer->bars.erase(held);
    return 1;
}

int TwTerminate()
{
    if (!layer) {
        return reportError("TwTerminate before TwInit");
    }
    // The renderer's objects can only be released in the context they live in. Once it has gone,
    // the renderer's memory is still released when no context is current, since OpenGL calls
    // then do nothing; with another context current they would delete that context's objects.
    const void* current = currentContext();
    // Stays false when nothing was ever drawn, because there are then no renderer objects to lose
    // and any context, or none, will do.
    const bool contextGone = layer->rendererStarted && current != layer->rendererContext;
    if (layer->rendererStarted && (!contextGone || current == nullptr)) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext();
    // The layer is gone whatever the result: a 0 for the lost context still allows a new TwInit.
    layer.reset();
    return contextGone ? reportError("TwTerminate without the OpenGL context the panel was drawn in") : 1;
}

// Copies as many bytes as the type needs with memcpy, because the untyped pointer promises neither
// alignment nor the object's real type. The precision affects only floats and directions.
std::string TwValueText(const TwEntry& entry)
{
    switch (entry.type) {
    case TW_TYPE_BOOL8: {
        unsigned char value = 0;
        std::memcpy(&value, entry.variable, sizeof value);
        return value ? "ON" : "OFF";
    }
    case TW_TYPE_INT16: {
        // On a little-endian machine a 32-bit variable shows its low half here: 70000 appears as
        // 4464.
        std::int16_t value = 0;
        std::memcpy(&value, entry.variable, sizeof value);
        return std::to_string(value);
    }
    case TW_TYPE_INT32: {
        std::int32_t value = 0;
        std::memcpy(&value, entry.variable, sizeof value);
        return std::to_string(value);
    }
    case TW_TYPE_FLOAT: {
        float value = 0.0f;
        std::memcpy(&value, entry.variable, sizeof value);
        return formatFloat(value, entry.precision);
    }
    case TW_TYPE_DIR3F: {
        float value[3];
        std::memcpy(value, entry.variable, sizeof value);
        // Three numbers share the column, so the default is two decimals: (0, 1, 0) gives "0.00
        // 1.00 0.00".
        const int precision = entry.precision < 0 ? 2 : entry.precision;
        return formatFloat(value[0], precision) + " " + formatFloat(value[1], precision) + " " +
            formatFloat(value[2], precision);
    }
    }
    return "";
}

void TwDirectionArrow(const float direction[3], float& screenX, float& screenY)
{
    const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                   direction[2] * direction[2]);
    screenX = 0.0f;
    screenY = 0.0f;
    // A vector of almost no length keeps the result (0, 0), which avoids a division by zero and
    // which drawArrow shows as a dot.
    if (length > 1e-6f) {
        screenX = direction[0] / length;
        // The sign turns because screen y runs downwards. z counts only through the length: (0, 3,
        // 4) has length 5 and gives (0, -0.6).
        screenY = -direction[1] / length;
    }
}

} // namespace tweak
