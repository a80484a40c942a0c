#include "Utf8Text.h"

#include <cstring>

namespace clapwrapper
{
bool copyUtf8 (const juce::String& text, char* destination, std::size_t capacity)
{
    if (destination == nullptr || capacity == 0)
        return false;

    const auto* utf8 = text.toRawUTF8();
    auto length = std::strlen (utf8);

    if (length >= capacity)
    {
        length = capacity - 1;
        // Step back over continuation bytes so no character is cut in half.
        while (length > 0 && (static_cast<unsigned char> (utf8[length]) & 0xC0u) == 0x80u)
            --length;
    }

    std::memcpy (destination, utf8, length);
    destination[length] = '\0';
    return true;
}
} // namespace clapwrapper
