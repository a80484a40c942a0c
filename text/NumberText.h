#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The framework's number reader accumulates an exponent in a 32-bit int, which overflows past nine
// significant digits. Text from outside (a saved state's values, a host's typed value) is checked
// here before the framework reads it as a number. No number we write comes near such an exponent.
namespace number_text
{
// False for text holding an exponent of more than nine significant digits.
inline bool isSafeToRead (const char* utf8Text)
{
    const auto isDigit = [] (std::uint8_t c) { return c >= '0' && c <= '9'; };
    const auto* text = reinterpret_cast<const std::uint8_t*> (utf8Text);
    const auto length = std::strlen (utf8Text);

    for (std::size_t i = 1; i < length; ++i)
    {
        if ((text[i] != 'e' && text[i] != 'E') || ! (isDigit (text[i - 1]) || text[i - 1] == '.'))
            continue;

        std::size_t j = i + 1;
        if (j < length && (text[j] == '+' || text[j] == '-'))
            ++j;
        while (j < length && text[j] == '0')
            ++j;

        std::size_t significantDigits = 0;
        while (j < length && isDigit (text[j]))
        {
            ++significantDigits;
            ++j;
        }

        if (significantDigits > 9)
            return false;
    }
    return true;
}
} // namespace number_text
