// Checks on what a panel bar holds.
#include "support/panel_entries.h"

#include <gtest/gtest.h>

// Compares a bar with the expected entries position by position. The size check returns at once on
// failure, so the loop stays inside both lists; the field checks carry on, so one run reports each
// mismatch under its label.
void expectEntries(const tweak::TwBar& bar, const std::vector<tweak::TwEntry>& expected)
{
    ASSERT_EQ(bar.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        const tweak::TwEntry& entry = bar.entries[i];
        EXPECT_EQ(entry.label, expected[i].label);
        EXPECT_EQ(entry.type, expected[i].type);
        EXPECT_EQ(entry.variable, expected[i].variable);
        EXPECT_EQ(entry.group, expected[i].group);
        EXPECT_EQ(entry.precision, expected[i].precision);
    }
}
