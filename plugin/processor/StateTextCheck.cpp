#include "StateTextCheck.h"

#include "Utf8Validation.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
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

bool isAsciiDigit (std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiHexDigit (std::uint8_t c)
{
    return isAsciiDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexDigitValue (std::uint8_t c)
{
    if (isAsciiDigit (c))
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Length of the reference that starts with the '&' at text[at], or 0 when it is not one the reader
// resolves by itself: a predefined entity (the reader ignores letter case there) or a character
// reference naming a Unicode scalar value within the digits the reader takes. Anything else would
// send the reader to the document type's entities, or read past a reference cut short.
std::size_t acceptedReferenceLength (const std::uint8_t* text, std::size_t length, std::size_t at)
{
    static constexpr const char* predefined[] = { "amp;", "lt;", "gt;", "apos;", "quot;" };
    for (const auto* name : predefined)
    {
        const auto nameLength = std::strlen (name);
        bool matches = at + 1 + nameLength <= length;
        for (std::size_t k = 0; matches && k < nameLength; ++k)
        {
            const auto c = text[at + 1 + k];
            matches = (c >= 'A' && c <= 'Z' ? c | 0x20 : c) == name[k];
        }
        if (matches)
            return 1 + nameLength;
    }

    std::size_t i = at + 1;
    if (i >= length || text[i] != '#')
        return 0;
    ++i;

    const bool hex = i < length && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;

    const std::size_t maximumDigits = hex ? 8 : 12; // beyond these the reader gives up mid-reference
    const std::size_t firstDigit = i;
    std::uint32_t codePoint = 0;
    while (i < length && (hex ? isAsciiHexDigit (text[i]) : isAsciiDigit (text[i])))
    {
        if (i - firstDigit == maximumDigits)
            return 0;
        codePoint = codePoint * (hex ? 16u : 10u) + static_cast<std::uint32_t> (hexDigitValue (text[i]));
        if (codePoint > 0x10FFFF)
            return 0;
        ++i;
    }

    const bool isScalarValue = codePoint != 0 && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (i == firstDigit || i >= length || text[i] != ';' || ! isScalarValue)
        return 0;
    return i + 1 - at;
}

bool isNameChar (std::uint8_t c)
{
    return isAsciiDigit (c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c == '.' || c == '-';
}

bool isSpace (std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Steps over a quoted attribute value starting at its quote; false when a reference in it is not
// one the reader resolves by itself or the quote is never closed.
bool skipQuotedValue (const std::uint8_t* text, std::size_t length, std::size_t& i)
{
    const std::uint8_t quote = text[i++];
    while (i < length && text[i] != quote)
    {
        if (text[i] != '&')
        {
            ++i;
            continue;
        }
        const auto referenceLength = acceptedReferenceLength (text, length, i);
        if (referenceLength == 0)
            return false;
        i += referenceLength;
    }
    if (i >= length)
        return false;
    ++i;
    return true;
}

// Reads a start tag from just past its '<' the way the framework's reader does: a name, then
// attributes as name, '=' and a quoted value, then "/>" or '>'. The reader goes on after a tag it
// does not understand (a value without quotes ends the tag early, a stray character ends it with
// an error, a comment inside it is skipped), at a place this scan could only guess, so any such
// tag is refused. Names of ASCII characters only: the reader's idea of a letter beyond them depends
// on the locale. Sets opensLevel for a tag that is not empty.
bool readStartTag (const std::uint8_t* text, std::size_t length, std::size_t& i, bool& opensLevel)
{
    const auto skipSpace = [&] {
        while (i < length && isSpace (text[i]))
            ++i;
    };
    const auto skipName = [&] {
        const auto start = i;
        while (i < length && isNameChar (text[i]))
            ++i;
        return i > start;
    };

    if (! skipName())
        return false;

    for (;;)
    {
        const auto beforeSpace = i;
        skipSpace();
        if (i >= length)
            return false;
        if (text[i] == '>' || (text[i] == '/' && i + 1 < length && text[i + 1] == '>'))
        {
            opensLevel = text[i] == '>';
            i += opensLevel ? 1 : 2;
            return true;
        }
        if (i == beforeSpace && text[i - 1] != '"' && text[i - 1] != '\'')
            return false; // a name running into something other than space, '=' or the tag's end
        if (! skipName())
            return false;
        skipSpace();
        if (i >= length || text[i] != '=')
            return false;
        ++i;
        skipSpace();
        if (i >= length || (text[i] != '"' && text[i] != '\'') || ! skipQuotedValue (text, length, i))
            return false;
    }
}

// Follows the text as the framework's reader does: comments, CDATA sections, processing
// instructions and the document type declaration are skipped (the latter counting nested angle
// brackets, as the reader does), start tags are read as the reader reads them. False when the
// nesting exceeds the limit, a processing instruction stands inside an element, a tag or
// declaration is not one the reader reads the same way, the document type declares an internal
// subset or a reference is not one the reader resolves by itself.
bool structureIsSafe (const std::uint8_t* text, std::size_t length, int limit)
{
    int depth = 0;
    bool seenElement = false;
    std::size_t i = 0;
    while (i < length)
    {
        if (text[i] == '&')
        {
            const auto referenceLength = acceptedReferenceLength (text, length, i);
            if (referenceLength == 0)
                return false;
            i += referenceLength;
            continue;
        }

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
        else if (startsWith (text, length, i, "<!DOCTYPE"))
        {
            // The reader reads a document type only before the first element; anywhere else it is
            // a broken tag after which the reader goes on at a place of its own.
            if (seenElement)
                return false;

            // The reader keeps an internal subset's entity declarations and expands them later.
            int open = 1;
            for (i += 9; i < length && open > 0; ++i)
            {
                if (text[i] == '[')
                    return false;
                open += text[i] == '<' ? 1 : (text[i] == '>' ? -1 : 0);
            }
        }
        else if (startsWith (text, length, i, "<!"))
            return false; // no other declaration is read; the reader would go on after it as above
        else if (startsWith (text, length, i, "</"))
        {
            // Clamped: text after the root's end is never read, and a stray end tag before it
            // must not hide the levels that follow.
            depth = std::max (0, depth - 1);
            i = skipPast (text, length, i + 2, ">");
        }
        else
        {
            ++i;
            bool opensLevel = false;
            if (! readStartTag (text, length, i, opensLevel))
                return false;
            seenElement = true;
            if (opensLevel && ++depth > limit)
                return false;
        }
    }
    return true;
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
    return utf8::isWellFormed (text, textEnd) && structureIsSafe (text, textEnd, maximumStateNesting);
}

bool isBinaryTextSafeToRead (const char* utf8Text)
{
    const auto* dot = std::strchr (utf8Text, '.');
    if (dot == nullptr)
        return true; // kept as text

    const auto digits = static_cast<std::size_t> (dot - utf8Text);
    if (digits == 0 || digits > 10)
        return false;

    std::uint64_t declaredBytes = 0;
    for (const auto* c = utf8Text; c != dot; ++c)
    {
        if (! isAsciiDigit (static_cast<std::uint8_t> (*c)))
            return false;
        declaredBytes = declaredBytes * 10 + static_cast<std::uint64_t> (*c - '0');
    }

    // Six bits per character of data.
    const auto dataCharacters = std::strlen (dot + 1);
    return declaredBytes <= (dataCharacters * 6 + 7) / 8;
}
