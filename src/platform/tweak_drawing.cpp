// Drawing the panel layer's bars with Dear ImGui: titles, groups, labels, values and direction glyphs.
#include "platform/tweak_drawing.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace tweak {
namespace {

// The panel only shows: it takes no input, cannot be moved, resized or folded, and keeps no state
// between runs.
const ImGuiWindowFlags barFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;

// Entries of a group sit a little to the right of its header; the narrow label column cannot
// spare more.
const float groupIndent = 8.0f;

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

void drawBars(const std::vector<std::unique_ptr<TwBar>>& bars, int windowWidth, int windowHeight, float seconds)
{
    // Only the size and the time reach the panel; the mouse stays off-screen, so nothing is hovered.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    io.DeltaTime = std::max(seconds, 1e-6f);
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    for (const auto& bar : bars) {
        drawBar(*bar);
    }
    ImGui::Render();
    // The renderer saves and restores program, textures, active unit, vertex array, buffers, blend,
    // cull, depth, stencil and scissor tests, viewport, scissor box and polygon mode. It touches
    // neither the framebuffer binding nor the depth function, depth and stencil masks or face order.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace tweak
