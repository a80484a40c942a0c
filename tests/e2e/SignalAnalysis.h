#pragma once

#include <cstddef>
#include <vector>

namespace e2e
{

// Times (in fractional frames) at which the signal rises through `level`, from frame `from` on.
std::vector<double> risingCrossings (const std::vector<float>& signal, float level, std::size_t from = 0);

// Mean distance between successive crossings; 0 when there are fewer than two.
double meanInterval (const std::vector<double>& crossings);

} // namespace e2e
