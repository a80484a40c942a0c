#include "AutomationSchedule.h"

#include <algorithm>

namespace claphost
{

void AutomationSchedule::add (AutomationPoint point)
{
    // upper_bound keeps equal frames in insertion order, so the last change at a frame wins.
    const auto position = std::upper_bound (points.begin(), points.end(), point.frame,
                                            [] (std::uint64_t frame, const AutomationPoint& p) { return frame < p.frame; });
    points.insert (position, point);
}

std::span<const AutomationPoint> AutomationSchedule::pointsInBlock (std::uint64_t blockStart, std::uint32_t frameCount) const
{
    const auto byFrame = [] (const AutomationPoint& p, std::uint64_t frame) { return p.frame < frame; };
    const auto first = std::lower_bound (points.begin(), points.end(), blockStart, byFrame);
    const auto last = std::lower_bound (first, points.end(), blockStart + frameCount, byFrame);
    return { first, last };
}

} // namespace claphost
