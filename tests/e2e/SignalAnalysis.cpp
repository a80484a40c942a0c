#include "SignalAnalysis.h"

namespace e2e
{

std::vector<double> risingCrossings (const std::vector<float>& signal, float level, std::size_t from)
{
    std::vector<double> crossings;

    for (std::size_t i = from + 1; i < signal.size(); ++i)
    {
        const float before = signal[i - 1];
        const float after = signal[i];

        if (before < level && after >= level)
            crossings.push_back (static_cast<double> (i - 1) + static_cast<double> (level - before) / static_cast<double> (after - before));
    }

    return crossings;
}

double meanInterval (const std::vector<double>& crossings)
{
    if (crossings.size() < 2)
        return 0.0;

    return (crossings.back() - crossings.front()) / static_cast<double> (crossings.size() - 1);
}

} // namespace e2e
