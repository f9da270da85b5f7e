// The median, the 95th percentile and the longest of a series of timings.
#pragma once

#include <vector>

struct TimingSummary {
    double median = 0.0;
    double percentile95 = 0.0;
    double longest = 0.0;
    int count = 0;
};

// Nearest-rank statistics and the largest sample, in the samples' unit; an empty series gives zeros.
TimingSummary summarise(std::vector<double> samples);
