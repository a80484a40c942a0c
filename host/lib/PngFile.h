#pragma once

#include "RgbImage.h"

#include <filesystem>

namespace claphost
{

// Screenshots as 8-bit RGB PNG files. Both throw HostError when the file cannot be used.
class PngFile
{
public:
    static void write (const std::filesystem::path& path, const RgbImage& image);

    // Reads any PNG libpng can convert to 8-bit RGB (alpha and palettes are dropped).
    static RgbImage read (const std::filesystem::path& path);
};

} // namespace claphost
