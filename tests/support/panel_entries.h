// Checks on what a panel bar holds.
#pragma once

#include "platform/tweak_bar.h"

#include <vector>

// Expects the bar to hold exactly these entries, in this order.
void expectEntries(const tweak::TwBar& bar, const std::vector<tweak::TwEntry>& expected);
