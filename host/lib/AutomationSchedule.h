#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace claphost
{

// One parameter change at an absolute frame of the render.
struct AutomationPoint
{
    std::uint32_t paramId = 0;
    std::uint64_t frame = 0;
    double value = 0.0;
};

// Parameter changes ordered by frame; hands out the ones that fall inside a block.
class AutomationSchedule
{
public:
    void add (AutomationPoint point);

    // Points with blockStart <= frame < blockStart + frameCount, in frame order
    // (points at the same frame keep the order in which they were added).
    std::span<const AutomationPoint> pointsInBlock (std::uint64_t blockStart, std::uint32_t frameCount) const;

    std::size_t size() const noexcept { return points.size(); }
    bool empty() const noexcept { return points.empty(); }

private:
    std::vector<AutomationPoint> points;
};

} // namespace claphost
