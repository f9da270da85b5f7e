// The read-only engine panel drawn with Dear ImGui: bars, their definitions and entries, and the
// frame that draws them over the picture.
#include "app/tweak_bar.h"

#include <GL/glx.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

namespace tweak {
namespace {

// What the library keeps between TwInit and TwTerminate.
struct Layer {
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<std::unique_ptr<TwBar>> bars;
    // The OpenGL side starts with the first draw, when a context is sure to be current, so that
    // bars can be set up without one.
    bool rendererStarted = false;
    bool rendererFailed = false;
    // The renderer's objects live in the context that was current when it started.
    GLXContext rendererContext = nullptr;
    std::chrono::steady_clock::time_point lastDraw = std::chrono::steady_clock::now();
};

std::unique_ptr<Layer> layer;

// The panel only shows: it takes no input, cannot be moved, resized or folded, and keeps no state
// between runs.
const ImGuiWindowFlags barFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

// Entries of a group sit a little to the right of its header; the narrow label column cannot
// spare more.
const float groupIndent = 8.0f;

// The library's error channel: problems are reported and the caller goes on.
int reportError(const std::string& message)
{
    std::cerr << "Panel error: " << message << '\n';
    return 0;
}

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void skipBlanks(const std::string& text, size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
}

// Reads one word at pos: a text quoted with ', " or `, or a run of characters up to a blank (or an
// '=' when the word is an attribute's name). Returns false on a quote that is never closed.
bool readWord(const std::string& text, size_t& pos, bool stopAtEquals, std::string& word)
{
    word.clear();
    const char quote = pos < text.size() ? text[pos] : '\0';
    if (quote == '\'' || quote == '"' || quote == '`') {
        const size_t end = text.find(quote, pos + 1);
        if (end == std::string::npos) {
            return false;
        }
        word = text.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    while (pos < text.size() && !isBlank(text[pos]) && !(stopAtEquals && text[pos] == '=')) {
        word += text[pos++];
    }
    return true;
}

struct Attribute {
    std::string name;
    std::string value;
};

// Splits "name=value name='quoted value' ..." from pos on. A malformed attribute is reported and
// ends the list; the attributes before it are kept.
bool readAttributes(const std::string& text, size_t pos, std::vector<Attribute>& attributes)
{
    for (skipBlanks(text, pos); pos < text.size(); skipBlanks(text, pos)) {
        Attribute attribute;
        readWord(text, pos, true, attribute.name);
        skipBlanks(text, pos);
        if (attribute.name.empty() || pos >= text.size() || text[pos] != '=') {
            return reportError("attribute without a value in \"" + text + "\"");
        }
        ++pos;
        skipBlanks(text, pos);
        if (!readWord(text, pos, false, attribute.value)) {
            return reportError("unclosed quote in \"" + text + "\"");
        }
        attributes.push_back(attribute);
    }
    return true;
}

// Reads exactly count (one or two) whole numbers, each at least minimum, separated by blanks.
// The numbers are left unchanged unless all of them are good.
bool readNumbers(const std::string& value, int* numbers, int count, int minimum)
{
    std::istringstream stream(value);
    int read[2];
    for (int i = 0; i < count; ++i) {
        if (!(stream >> read[i]) || read[i] < minimum) {
            return false;
        }
    }
    stream >> std::ws;
    if (!stream.eof()) {
        return false;
    }
    std::copy(read, read + count, numbers);
    return true;
}

int badValue(const Attribute& attribute, const std::string& definition)
{
    return reportError("bad value '" + attribute.value + "' of " + attribute.name + " in \"" + definition + "\"");
}

bool applyBarAttribute(TwBar& bar, const Attribute& attribute, const std::string& definition)
{
    if (attribute.name == "label") {
        bar.title = attribute.value;
        return true;
    }
    if (attribute.name == "valueswidth") {
        return readNumbers(attribute.value, &bar.valuesWidth, 1, 1) || badValue(attribute, definition);
    }
    if (attribute.name == "size") {
        int size[2] = {bar.width, bar.height};
        if (!readNumbers(attribute.value, size, 2, 1)) {
            return badValue(attribute, definition);
        }
        bar.width = size[0];
        bar.height = size[1];
        return true;
    }
    return reportError("unknown attribute " + attribute.name + " in \"" + definition + "\"");
}

bool applyEntryAttribute(TwEntry& entry, const Attribute& attribute, const std::string& definition)
{
    if (attribute.name == "group") {
        entry.group = attribute.value;
        return true;
    }
    if (attribute.name == "precision") {
        int precision = entry.precision;
        if (!readNumbers(attribute.value, &precision, 1, 0) || precision > 12) {
            return badValue(attribute, definition);
        }
        entry.precision = precision;
        return true;
    }
    return reportError("unknown attribute " + attribute.name + " of " + entry.label + " in \"" + definition + "\"");
}

std::string formatFloat(float value, int precision)
{
    char text[64];
    if (precision < 0) {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    } else {
        std::snprintf(text, sizeof text, "%.*f", precision, static_cast<double>(value));
    }
    return text;
}

// The direction glyph: a ring with an arrow from its centre the way the vector points, or a dot
// when the vector points straight at or away from the viewer.
void drawArrow(const float direction[3])
{
    const float size = ImGui::GetTextLineHeight();
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(size, size));

    const float radius = size * 0.5f - 1.0f;
    const ImVec2 centre(corner.x + size * 0.5f, corner.y + size * 0.5f);
    float x = 0.0f;
    float y = 0.0f;
    TwDirectionArrow(direction, x, y);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    drawList->AddCircle(centre, radius, ImGui::GetColorU32(ImGuiCol_TextDisabled));

    const float length = std::sqrt(x * x + y * y);
    if (length < 0.2f) {
        drawList->AddCircleFilled(centre, 1.5f, colour);
        return;
    }
    const ImVec2 tip(centre.x + x * radius, centre.y + y * radius);
    const ImVec2 along(x / length, y / length);
    const float head = radius * 0.5f;
    const ImVec2 base(tip.x - along.x * head, tip.y - along.y * head);
    drawList->AddLine(centre, base, colour);
    drawList->AddTriangleFilled(tip, ImVec2(base.x - along.y * head * 0.6f, base.y + along.x * head * 0.6f),
                                ImVec2(base.x + along.y * head * 0.6f, base.y - along.x * head * 0.6f), colour);
}

// One row: the label, cut where the value column begins, then the value.
void drawEntry(const TwEntry& entry, float valuesX)
{
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float labelEnd = ImGui::GetWindowPos().x + valuesX - ImGui::GetStyle().ItemSpacing.x;
    ImGui::PushClipRect(start, ImVec2(labelEnd, start.y + ImGui::GetTextLineHeight()), true);
    ImGui::TextUnformatted(entry.label.c_str());
    ImGui::PopClipRect();

    ImGui::SameLine(valuesX);
    if (entry.type == TW_TYPE_DIR3F) {
        float direction[3];
        std::memcpy(direction, entry.variable, sizeof direction);
        drawArrow(direction);
        ImGui::SameLine();
    }
    ImGui::TextUnformatted(TwValueText(entry).c_str());
}

// Entries without a group sit at the top level; a group appears where its first entry was
// registered and holds all of its entries, in registration order.
void drawBar(const TwBar& bar)
{
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(bar.width), static_cast<float>(bar.height)));
    const std::string title = bar.title + "###" + bar.name;
    if (ImGui::Begin(title.c_str(), nullptr, barFlags)) {
        const float valuesX = std::max(ImGui::GetWindowContentRegionMax().x - static_cast<float>(bar.valuesWidth),
                                       ImGui::GetWindowContentRegionMin().x);
        const auto& entries = bar.entries;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (entry->group.empty()) {
                drawEntry(*entry, valuesX);
                continue;
            }
            const auto sameGroup = [&](const TwEntry& other) { return other.group == entry->group; };
            if (std::find_if(entries.begin(), entry, sameGroup) != entry) {
                continue;
            }
            // The header always shows its group open: the panel cannot be folded.
            ImGui::SetNextItemOpen(true);
            ImGui::TreeNodeEx(entry->group.c_str(), ImGuiTreeNodeFlags_Framed | ImGuiTreeNodeFlags_NoTreePushOnOpen);
            ImGui::Indent(groupIndent);
            for (auto member = entry; member != entries.end(); ++member) {
                if (sameGroup(*member)) {
                    drawEntry(*member, valuesX);
                }
            }
            ImGui::Unindent(groupIndent);
        }
    }
    ImGui::End();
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
        applied = applyBarAttribute(*bar, attribute, text) && applied;
    }
    return applied ? 1 : 0;
}

int TwAddVarRO(TwBar* bar, const char* name, TwType type, const void* variable, const char* definition)
{
    if (!layer) {
        return reportError("TwAddVarRO before TwInit");
    }
    if (bar == nullptr || heldBar(bar) == layer->bars.end()) {
        return reportError("TwAddVarRO on no bar");
    }
    if (name == nullptr || *name == '\0' || variable == nullptr) {
        return reportError("an entry needs a name and a variable");
    }
    const auto sameLabel = [name](const TwEntry& entry) { return entry.label == name; };
    if (std::any_of(bar->entries.begin(), bar->entries.end(), sameLabel)) {
        return reportError(std::string("entry ") + name + " exists already in bar " + bar->name);
    }

    TwEntry entry{name, type, variable, "", -1};
    const std::string text(definition ? definition : "");
    std::vector<Attribute> attributes;
    bool applied = readAttributes(text, 0, attributes);
    for (const Attribute& attribute : attributes) {
        applied = applyEntryAttribute(entry, attribute, text) && applied;
    }
    bar->entries.push_back(entry);
    return applied ? 1 : 0;
}

int TwDraw()
{
    if (!layer || layer->rendererFailed) {
        return 0;
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - layer->lastDraw).count();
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
        layer->rendererContext = glXGetCurrentContext();
    }

    // Only the size and the time reach the panel; the mouse stays off-screen, so nothing is hovered.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(layer->windowWidth), static_cast<float>(layer->windowHeight));
    io.DeltaTime = std::max(seconds, 1e-6f);
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    for (const auto& bar : layer->bars) {
        drawBar(*bar);
    }
    ImGui::Render();
    // The renderer saves and restores program, textures, active unit, vertex array, buffers, blend,
    // cull, depth, stencil and scissor tests, viewport, scissor box and polygon mode. It touches
    // neither the framebuffer binding nor the depth function, depth and stencil masks or face order.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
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
    const GLXContext current = glXGetCurrentContext();
    const bool contextGone = layer->rendererStarted && current != layer->rendererContext;
    if (layer->rendererStarted && (!contextGone || current == nullptr)) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext();
    layer.reset();
    return contextGone ? reportError("TwTerminate without the OpenGL context the panel was drawn in") : 1;
}

std::string TwValueText(const TwEntry& entry)
{
    switch (entry.type) {
    case TW_TYPE_BOOL8: {
        unsigned char value = 0;
        std::memcpy(&value, entry.variable, sizeof value);
        return value ? "ON" : "OFF";
    }
    case TW_TYPE_INT16: {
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
    if (length > 1e-6f) {
        screenX = direction[0] / length;
        screenY = -direction[1] / length;
    }
}

} // namespace tweak
