#pragma once

#include <cstdint>
#include <vector>

namespace claphost
{

// A screenshot: 8-bit red, green, blue per pixel, rows top to bottom.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // 0xRRGGBB of one pixel; the point must lie inside the image.
    std::uint32_t pixel (int x, int y) const noexcept
    {
        const auto* p = rgb.data() + (static_cast<std::size_t> (y) * static_cast<std::size_t> (width) + static_cast<std::size_t> (x)) * 3;
        return (std::uint32_t { p[0] } << 16) | (std::uint32_t { p[1] } << 8) | std::uint32_t { p[2] };
    }

    bool operator== (const RgbImage&) const = default;
};

} // namespace claphost
