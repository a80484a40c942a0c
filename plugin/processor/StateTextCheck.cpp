#include "StateTextCheck.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), up to the first zero byte.
bool isWellFormedUtf8 (const std::uint8_t* text, std::size_t length)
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

// Position just past the first occurrence of the marker at or after start, or length when none.
std::size_t skipPast (const std::uint8_t* text, std::size_t length, std::size_t start, const char* marker)
{
    const std::size_t markerLength = std::strlen (marker);
    for (std::size_t i = start; i + markerLength <= length; ++i)
        if (std::memcmp (text + i, marker, markerLength) == 0)
            return i + markerLength;
    return length;
}

bool startsWith (const std::uint8_t* text, std::size_t length, std::size_t at, const char* prefix)
{
    const std::size_t prefixLength = std::strlen (prefix);
    return at + prefixLength <= length && std::memcmp (text + at, prefix, prefixLength) == 0;
}

// Follows element nesting as an XML reader does: comments, CDATA, declarations and quoted
// attribute values are skipped; a start tag opens a level unless it closes itself with "/>".
// False when the nesting exceeds the limit or a processing instruction stands inside an element.
bool structureIsSafe (const std::uint8_t* text, std::size_t length, int limit)
{
    int depth = 0;
    std::size_t i = 0;
    while (i < length)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }

        if (startsWith (text, length, i, "<!--"))
            i = skipPast (text, length, i + 4, "-->");
        else if (startsWith (text, length, i, "<![CDATA["))
            i = skipPast (text, length, i + 9, "]]>");
        else if (startsWith (text, length, i, "<?"))
        {
            // Inside an element the framework's reader loops forever on a processing instruction
            // followed by text; ours only ever stand before the root.
            if (depth > 0)
                return false;
            i = skipPast (text, length, i + 2, "?>");
        }
        else if (startsWith (text, length, i, "<!"))
            i = skipPast (text, length, i + 2, ">");
        else if (startsWith (text, length, i, "</"))
        {
            --depth;
            i = skipPast (text, length, i + 2, ">");
        }
        else
        {
            if (++depth > limit)
                return false;

            // Scan the start tag to its '>', stepping over quoted attribute values.
            std::uint8_t previous = 0;
            for (++i; i < length && text[i] != '>'; ++i)
            {
                if (text[i] == '"' || text[i] == '\'')
                {
                    const std::uint8_t quote = text[i];
                    for (++i; i < length && text[i] != quote; ++i) {}
                }
                previous = i < length ? text[i] : 0;
            }
            if (previous == '/')
                --depth;
            ++i;
        }
    }
    return true;
}
// The framework's number reader accumulates an exponent in a 32-bit int, which overflows past nine
// significant digits. No number we write comes near that.
bool hasOverlongExponent (const std::uint8_t* text, std::size_t length)
{
    const auto isDigit = [] (std::uint8_t c) { return c >= '0' && c <= '9'; };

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
            return true;
    }
    return false;
}
} // namespace

bool isStateTextSafeToParse (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return true; // refused by the framing checks anyway

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto declaredLength = static_cast<std::int32_t> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (declaredLength <= 0)
        return true;

    const auto textLength = std::min (static_cast<std::size_t> (sizeInBytes - 8), static_cast<std::size_t> (declaredLength));
    const auto* text = bytes + 8;
    const auto textEnd = static_cast<std::size_t> (std::find (text, text + textLength, std::uint8_t { 0 }) - text);
    return isWellFormedUtf8 (text, textEnd) && structureIsSafe (text, textEnd, maximumStateNesting)
           && ! hasOverlongExponent (text, textEnd);
}
