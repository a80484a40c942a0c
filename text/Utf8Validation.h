#pragma once

#include <cstddef>
#include <cstdint>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut short.
// The framework's UTF-8 reader trusts a lead byte's count of continuation bytes and reads past the
// end of text that breaks this, so text from outside (a saved state, a host's string) is checked
// here before the framework sees it. Free of the framework, so every part of the module can use it.
namespace utf8
{
// Checks bytes [0, length) up to the first zero byte, which ends the text.
constexpr bool isWellFormed (const std::uint8_t* text, std::size_t length) noexcept
{
    std::size_t i = 0;
    while (i < length && text[i] != 0)
    {
        const std::uint8_t lead = text[i];
        std::size_t continuationBytes = 0;
        std::uint8_t lowest = 0x80;
        std::uint8_t highest = 0xBF;

        if (lead < 0x80)
            continuationBytes = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            continuationBytes = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            continuationBytes = 2;
            lowest = lead == 0xE0 ? 0xA0 : 0x80;
            highest = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            continuationBytes = 3;
            lowest = lead == 0xF0 ? 0x90 : 0x80;
            highest = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return false;

        if (length - i - 1 < continuationBytes)
            return false;

        for (std::size_t k = 1; k <= continuationBytes; ++k)
        {
            const std::uint8_t byte = text[i + k];
            const std::uint8_t low = k == 1 ? lowest : std::uint8_t { 0x80 };
            const std::uint8_t high = k == 1 ? highest : std::uint8_t { 0xBF };
            if (byte < low || byte > high)
                return false;
        }

        i += continuationBytes + 1;
    }
    return true;
}

// A zero-terminated C string, as hosts hand them over; null is not text.
inline bool isWellFormed (const char* text) noexcept
{
    if (text == nullptr)
        return false;
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return isWellFormed (reinterpret_cast<const std::uint8_t*> (text), length);
}
} // namespace utf8
