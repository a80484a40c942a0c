#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The saved state's framing, written out independently of the framework: magic "VC2!",
// the text length as 32-bit little-endian, the XML text, one zero byte. Header-only and
// free of JUCE, so the in-process tests and the end-to-end tests build blobs alike.
namespace state_blob
{
inline void writeLength (std::vector<std::uint8_t>& blob, std::uint32_t length)
{
    for (std::size_t i = 0; i < 4; ++i)
        blob.at (4 + i) = static_cast<std::uint8_t> ((length >> (8 * i)) & 0xFFu);
}

inline std::vector<std::uint8_t> frame (const std::string& xmlText, bool withTerminator = true)
{
    std::vector<std::uint8_t> blob { 0x56, 0x43, 0x32, 0x21, 0, 0, 0, 0 };
    writeLength (blob, static_cast<std::uint32_t> (xmlText.size()));
    // One allocation for the whole blob; growing inside insert() also trips g++ 12's -Warray-bounds at -O3.
    blob.reserve (blob.size() + xmlText.size() + 1);
    blob.insert (blob.end(), xmlText.begin(), xmlText.end());
    if (withTerminator)
        blob.push_back (0);
    return blob;
}

// The XML text of a framed blob with its terminator: what a test looks for in a saved state.
inline std::string text (const std::vector<std::uint8_t>& blob)
{
    return { blob.begin() + 8, blob.end() - 1 };
}

inline std::string document (const std::string& root, const std::string& elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + elements + "</" + root + ">";
}

// The eight elements of a new instance, in the tree's order (IDs sorted by character code).
inline const std::string defaultElements =
    "<PARAM id=\"depth\" value=\"0.7999999523162842\"/>"
    "<PARAM id=\"phase\" value=\"0.0\"/>"
    "<PARAM id=\"rateHz\" value=\"3.999999761581421\"/>"
    "<PARAM id=\"rateSync\" value=\"3.0\"/>"
    "<PARAM id=\"shape\" value=\"1.0\"/>"
    "<PARAM id=\"swing\" value=\"0.0\"/>"
    "<PARAM id=\"symmetry\" value=\"0.0\"/>"
    "<PARAM id=\"sync\" value=\"1.0\"/>";

inline std::vector<std::uint8_t> defaultBlob()
{
    return frame (document ("Parameters", defaultElements));
}
} // namespace state_blob
