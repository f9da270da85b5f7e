// The median and the 95th percentile of a series of timings.
#pragma once

#include <vector>

struct TimingSummary {
    double median = 0.0;
    double percentile95 = 0.0;
    int count = 0;
};

// Nearest-rank statistics of the samples, in the samples' unit. An empty series gives zeros.
TimingSummary summarise(std::vector<double> samples);
