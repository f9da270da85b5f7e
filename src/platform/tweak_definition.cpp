// Reading the panel layer's definition strings and applying their attributes.
#include "platform/tweak_definition.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace tweak {
namespace {

// Compared directly rather than through the locale, so bytes outside ASCII, as in UTF-8 labels,
// are ordinary characters.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads exactly count (one or two) whole numbers, each at least minimum, separated by blanks.
// The numbers are left unchanged unless all of them are good.
bool readNumbers(const std::string& value, int* numbers, int count, int minimum)
{
    std::istringstream stream(value);
    // Room for two numbers, so count must not exceed 2.
    int read[2];
    for (int i = 0; i < count; ++i) {
        // Extraction also fails on a number too large for an int, so overflow is refused like any
        // other bad text.
        if (!(stream >> read[i]) || read[i] < minimum) {
            return false;
        }
    }
    // Trailing blanks are allowed but nothing else: "12 " passes, while "12px" and "12.5" stop
    // before the end and fail.
    stream >> std::ws;
    if (!stream.eof()) {
        return false;
    }
    std::copy(read, read + count, numbers);
    return true;
}

// The 0 it returns turns into false in the functions that apply attributes, so they can report and
// fail in one expression.
int badValue(const Attribute& attribute, const std::string& definition)
{
    return reportError("bad value '" + attribute.value + "' of " + attribute.name + " in \"" + definition + "\"");
}

} // namespace

int reportError(const std::string& message)
{
    std::cerr << "Panel error: " << message << '\n';
    return 0;
}

void skipBlanks(const std::string& text, size_t& pos)
{
    while (pos < text.size() && isBlank(text[pos])) {
        ++pos;
    }
}

bool readWord(const std::string& text, size_t& pos, bool stopAtEquals, std::string& word)
{
    word.clear();
    // Only a quote at the start of the word opens a quoted text, and only the same character
    // closes it. So "it's" in double quotes keeps its apostrophe, and there is no escape
    // character.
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
    // The word may be empty here, at the end of the text or right before an '='; callers that need
    // one must test for it.
    return true;
}

// For "size='240 400' label=Info" the first pass stores size with "240 400", the second label with
// "Info". pos is a copy, so the caller's position does not move.
bool readAttributes(const std::string& text, size_t pos, std::vector<Attribute>& attributes)
{
    for (skipBlanks(text, pos); pos < text.size(); skipBlanks(text, pos)) {
        Attribute attribute;
        // The result can be ignored: an unclosed quote leaves the name empty, which the test below
        // refuses.
        readWord(text, pos, true, attribute.name);
        skipBlanks(text, pos);
        // The end of the text is tested before text[pos] is read. Blanks on either side of the '='
        // are accepted.
        if (attribute.name.empty() || pos >= text.size() || text[pos] != '=') {
            return reportError("attribute without a value in \"" + text + "\"");
        }
        ++pos;
        skipBlanks(text, pos);
        // An '=' does not end a value, so "label=a=b" gives the value "a=b".
        if (!readWord(text, pos, false, attribute.value)) {
            return reportError("unclosed quote in \"" + text + "\"");
        }
        attributes.push_back(attribute);
    }
    return true;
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
        // Width and height change together or not at all: "240 x" leaves both as they were.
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
        // Read into a copy, because 13 passes readNumbers and is refused only by the upper limit,
        // and must not reach the entry. The limit of 12 also keeps the text within formatFloat's
        // buffer.
        int precision = entry.precision;
        if (!readNumbers(attribute.value, &precision, 1, 0) || precision > 12) {
            return badValue(attribute, definition);
        }
        entry.precision = precision;
        return true;
    }
    return reportError("unknown attribute " + attribute.name + " of " + entry.label + " in \"" + definition + "\"");
}

} // namespace tweak
