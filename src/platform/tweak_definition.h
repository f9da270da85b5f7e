// The panel layer's definition strings: "name=value name='quoted value' ..." read into
// attributes and applied to a bar or an entry, and the layer's error channel.
#pragma once

#include "platform/tweak_bar.h"

#include <string>
#include <vector>

namespace tweak {

struct Attribute {
    std::string name;
    std::string value;
};

// The layer's error channel: the message goes to standard error and the caller goes on.
// Returns 0, the layer's result for a failure.
int reportError(const std::string& message);

void skipBlanks(const std::string& text, size_t& pos);

// Reads one word at pos: a text quoted with ', " or `, or a run of characters up to a blank (or an
// '=' when the word is an attribute's name). Returns false on a quote that is never closed.
bool readWord(const std::string& text, size_t& pos, bool stopAtEquals, std::string& word);

// Splits "name=value name='quoted value' ..." from pos on. A malformed attribute is reported and
// ends the list; the attributes before it are kept.
bool readAttributes(const std::string& text, size_t pos, std::vector<Attribute>& attributes);

// Applies label, valueswidth or size to the bar; reports anything else and returns false.
bool applyBarAttribute(TwBar& bar, const Attribute& attribute, const std::string& definition);

// Applies group or precision to the entry; reports anything else and returns false.
bool applyEntryAttribute(TwEntry& entry, const Attribute& attribute, const std::string& definition);

} // namespace tweak
