#include "PngFile.h"

#include "HostError.h"

#include <png.h>

#include <memory>

namespace claphost
{

namespace
{
    struct FileCloser
    {
        void operator() (FILE* file) const noexcept { std::fclose (file); }
    };

    using FilePtr = std::unique_ptr<FILE, FileCloser>;

    FilePtr openFile (const std::filesystem::path& path, const char* mode)
    {
        FilePtr file (std::fopen (path.c_str(), mode));

        if (file == nullptr)
            throw HostError ("cannot open '" + path.string() + "'");

        return file;
    }

    // libpng's error callback must not return. Throwing from it (instead of its longjmp) needs
    // unwind tables in libpng, which x86-64 builds carry, and keeps setjmp out of C++ code.
    [[noreturn]] void throwPngError (png_structp, png_const_charp message)
    {
        throw HostError (std::string ("PNG: ") + message);
    }

    void ignoreWarning (png_structp, png_const_charp) {}
}

void PngFile::write (const std::filesystem::path& path, const RgbImage& image)
{
    const auto file = openFile (path, "wb");
    auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, &throwPngError, &ignoreWarning);
    auto* info = png != nullptr ? png_create_info_struct (png) : nullptr;

    if (info == nullptr)
    {
        png_destroy_write_struct (&png, nullptr);
        throw HostError ("PNG: out of memory");
    }

    try
    {
        png_init_io (png, file.get());
        png_set_IHDR (png, info, static_cast<png_uint_32> (image.width), static_cast<png_uint_32> (image.height), 8,
                      PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info (png, info);

        for (int y = 0; y < image.height; ++y)
            png_write_row (png, image.rgb.data() + static_cast<std::size_t> (y) * static_cast<std::size_t> (image.width) * 3);

        png_write_end (png, nullptr);
    }
    catch (...)
    {
        png_destroy_write_struct (&png, &info);
        throw;
    }

    png_destroy_write_struct (&png, &info);
}

RgbImage PngFile::read (const std::filesystem::path& path)
{
    const auto file = openFile (path, "rb");
    auto* png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, &throwPngError, &ignoreWarning);
    auto* info = png != nullptr ? png_create_info_struct (png) : nullptr;

    if (info == nullptr)
    {
        png_destroy_read_struct (&png, nullptr, nullptr);
        throw HostError ("PNG: out of memory");
    }

    RgbImage image;

    try
    {
        png_init_io (png, file.get());
        png_read_info (png, info);

        png_set_expand (png);
        png_set_strip_16 (png);
        png_set_strip_alpha (png);
        png_set_gray_to_rgb (png);
        png_read_update_info (png, info);

        image.width = static_cast<int> (png_get_image_width (png, info));
        image.height = static_cast<int> (png_get_image_height (png, info));
        image.rgb.resize (static_cast<std::size_t> (image.width) * static_cast<std::size_t> (image.height) * 3);

        for (int y = 0; y < image.height; ++y)
            png_read_row (png, image.rgb.data() + static_cast<std::size_t> (y) * static_cast<std::size_t> (image.width) * 3, nullptr);

        png_read_end (png, nullptr);
    }
    catch (...)
    {
        png_destroy_read_struct (&png, &info, nullptr);
        throw;
    }

    png_destroy_read_struct (&png, &info, nullptr);
    return image;
}

} // namespace claphost
