// Nearest-rank median and 95th percentile, and the longest sample.
#include "timing_summary.h"

#include <algorithm>
#include <cmath>

namespace {

// The value at the given fraction of the sorted samples, by nearest rank.
double rank(const std::vector<double>& sorted, double fraction)
{
    const size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(index, 1, sorted.size()) - 1];
}

} // namespace

TimingSummary summarise(std::vector<double> samples)
{
    TimingSummary summary;
    if (samples.empty()) {
        return summary;
    }
    std::sort(samples.begin(), samples.end());
    summary.median = rank(samples, 0.5);
    summary.percentile95 = rank(samples, 0.95);
    summary.longest = samples.back();
    summary.count = static_cast<int>(samples.size());
    return summary;
}
