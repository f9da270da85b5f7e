// Plain tables and JSON from the same rows.
#include "bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Gathers named facts and sections of rows, then renders the same data as aligned text tables or
// as one JSON object. addFact and addRow append to two vectors that printTables and writeJson only
// read, so both outputs follow insertion order. Cell values go through formatNumber in either
// case, so a figure reads the same in both. The tables take their columns from a section's first
// row, while the JSON writes the names each row carries.
std::string formatNumber(double value)
{
    char text[64];
    // Whole values below 1e15 lose their decimals: 300 gives "300", while 16.6667 gives "16.667".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.3f", value);
    }
    return text;
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // A quote or backslash would end or change the JSON string, so it gets a backslash in
        // front: a\b becomes a\\b.
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string padded(const std::string& text, size_t width, bool right)
{
    // The sizes are unsigned, so the comparison keeps a text longer than the width from wrapping
    // the subtraction. Such a text comes back whole, not cut.
    const std::string fill(width > text.size() ? width - text.size() : 0, ' ');
    return right ? fill + text : text + fill;
}

} // namespace

const char* planetMapName(size_t unit)
{
    const char* const names[] = {"day map", "night map", "normal map", "water map", "cloud map", "sea depth map"};
    // The pointer is to a string literal, so it outlives the local array. The bound must change
    // together with the list.
    return unit < 6 ? names[unit] : "planet map";
}

void BenchReport::addFact(const std::string& name, const std::string& value)
{
    facts.emplace_back(name, value);
}

void BenchReport::addRow(const std::string& section, const std::string& row,
    std::vector<std::pair<std::string, double>> values)
{
    auto found = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.name == section; });
    if (found == sections.end()) {
        sections.push_back({section, {}});
        // push_back may have moved the vector's storage, so the iterator is taken again from the
        // new end.
        found = sections.end() - 1;
    }
    found->rows.push_back({row, std::move(values)});
}

void BenchReport::printTables(std::ostream& out) const
{
    for (const auto& [name, value] : facts) {
        out << name << ": " << value << '\n';
    }
    for (const Section& section : sections) {
        // front() below needs at least one row.
        if (section.rows.empty()) {
            continue;
        }
        // Column widths from the header and every cell, the first column left-aligned.
        const auto& columns = section.rows.front().values;
        // Slot 0 is the row name's, so column c has its width in slot c + 1.
        std::vector<size_t> widths(columns.size() + 1, 0);
        widths[0] = section.name.size();
        for (size_t c = 0; c < columns.size(); ++c) {
            widths[c + 1] = columns[c].first.size();
        }
        for (const Row& row : section.rows) {
            widths[0] = std::max(widths[0], row.name.size());
            // The first row fixes the columns: further values in a longer row are left out, and a
            // shorter row simply ends early.
            for (size_t c = 0; c < row.values.size() && c < columns.size(); ++c) {
                widths[c + 1] = std::max(widths[c + 1], formatNumber(row.values[c].second).size());
            }
        }
        out << '\n' << padded(section.name, widths[0], false);
        for (size_t c = 0; c < columns.size(); ++c) {
            out << "  " << padded(columns[c].first, widths[c + 1], true);
        }
        out << '\n';
        for (const Row& row : section.rows) {
            out << padded(row.name, widths[0], false);
            for (size_t c = 0; c < row.values.size() && c < columns.size(); ++c) {
                out << "  " << padded(formatNumber(row.values[c].second), widths[c + 1], true);
            }
            out << '\n';
        }
    }
}

void BenchReport::writeJson(std::ostream& out) const
{
    out << "{\n";
    for (const auto& [name, value] : facts) {
        out << "  " << jsonString(name) << ": " << jsonString(value) << ",\n";
    }
    for (size_t s = 0; s < sections.size(); ++s) {
        const Section& section = sections[s];
        out << "  " << jsonString(section.name) << ": {\n";
        for (size_t r = 0; r < section.rows.size(); ++r) {
            const Row& row = section.rows[r];
            out << "    " << jsonString(row.name) << ": {";
            for (size_t c = 0; c < row.values.size(); ++c) {
                out << (c ? ", " : "") << jsonString(row.values[c].first) << ": " << formatNumber(row.values[c].second);
            }
            // The last row takes no comma, which JSON would reject.
            out << "}" << (r + 1 < section.rows.size() ? "," : "") << '\n';
        }
        out << "  }" << (s + 1 < sections.size() ? "," : "") << '\n';
    }
    out << "}\n";
}
