#include "WrappedPlugin.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
struct ExpectedParam
{
    const char* parameterId;
    const char* name;
    double normalisedDefault;
};

// Layout order, names and normalised defaults as a host must see them.
const ExpectedParam expectedParams[] = {
    { "sync", "Tempo Sync", 1.0 },
    { "rateHz", "Rate (Hz)", static_cast<double> ((3.9999998f - 0.1f) / 19.9f) },
    { "rateSync", "Rate (Sync)", static_cast<double> (3.0f / 9.0f) },
    { "depth", "Depth", static_cast<double> (0.79999995f) },
    { "shape", "Wave Shape", 0.5 },
    { "symmetry", "Symmetry", 0.5 },
    { "swing", "Swing", 0.0 },
    { "phase", "Stereo Phase", 0.0 },
};

class ClapParams : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin)); }

    std::string text (const char* parameterId, double value) const
    {
        char buffer[64];
        if (! params().value_to_text (wrapped.plugin, paramId (parameterId), value, buffer, sizeof (buffer)))
            return "<refused>";
        return buffer;
    }

    const clap_plugin_params_t& params() const { return wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS); }

    WrappedPlugin wrapped;
};
} // namespace

TEST_F (ClapParams, ListsTheEightParametersInLayoutOrder)
{
    ASSERT_EQ (params().count (wrapped.plugin), 8u);

    for (uint32_t index = 0; index < 8; ++index)
    {
        const auto& expected = expectedParams[index];
        clap_param_info_t info;
        std::memset (&info, 0xAB, sizeof (info));
        ASSERT_TRUE (params().get_info (wrapped.plugin, index, &info));

        EXPECT_EQ (info.id, static_cast<clap_id> (juce::String (expected.parameterId).hashCode())) << expected.parameterId;
        EXPECT_STREQ (info.name, expected.name);
        EXPECT_STREQ (info.module, "");
        EXPECT_EQ (info.flags, static_cast<uint32_t> (CLAP_PARAM_IS_AUTOMATABLE)) << expected.parameterId;
        EXPECT_EQ (info.cookie, nullptr);
        EXPECT_EQ (info.min_value, 0.0);
        EXPECT_EQ (info.max_value, 1.0);
        EXPECT_NEAR (info.default_value, expected.normalisedDefault, 1.0e-7) << expected.parameterId;
        EXPECT_NEAR (wrapped.value (expected.parameterId), expected.normalisedDefault, 1.0e-7) << expected.parameterId;
    }

    clap_param_info_t info {};
    EXPECT_FALSE (params().get_info (wrapped.plugin, 8, &info));
    EXPECT_FALSE (params().get_info (wrapped.plugin, 0, nullptr));
}

TEST_F (ClapParams, IdsAreTheStringHashOfTheParameterIds)
{
    // h = h * 31 + c, wrapping at 32 bits.
    uint32_t hash = 0;
    for (const char c : std::string ("rateSync"))
        hash = hash * 31u + static_cast<uint32_t> (c);
    EXPECT_EQ (paramId ("rateSync"), hash);
}

TEST_F (ClapParams, TextsComeFromTheParameters)
{
    struct Case
    {
        const char* parameterId;
        double value;
        const char* text;
    };
    const Case cases[] = {
        { "sync", 1.0, "On" },
        { "sync", 0.0, "Off" },
        { "rateSync", 3.0 / 9.0, "1/4T" },
        { "rateSync", 4.0 / 9.0, "1/4" },
        { "rateSync", 1.0, "4/1" },
        { "rateHz", static_cast<double> ((3.9999998f - 0.1f) / 19.9f), "4.00" },
        { "rateHz", 1.0, "20.00" },
        { "depth", 0.5, "0.50" },
        { "symmetry", 0.0, "-1.00" },
        { "rateHz", 7.0, "20.00" }, // clamped to the range
    };
    for (const auto& c : cases)
        EXPECT_EQ (text (c.parameterId, c.value), c.text) << c.parameterId << " at " << c.value;

    EXPECT_EQ (text ("depth", std::nan ("")), "<refused>");
}

TEST_F (ClapParams, TextToValueGoesThroughTheParameters)
{
    struct Case
    {
        const char* parameterId;
        const char* text;
        double value;
    };
    const Case cases[] = {
        { "rateSync", "1/4", 4.0 / 9.0 },
        { "rateSync", "1/16", 0.0 },
        { "sync", "Off", 0.0 },
        { "depth", "0.25", 0.25 },
        { "rateHz", "20", 1.0 },
    };
    for (const auto& c : cases)
    {
        double value = -1.0;
        ASSERT_TRUE (params().text_to_value (wrapped.plugin, paramId (c.parameterId), c.text, &value)) << c.text;
        EXPECT_NEAR (value, c.value, 1.0e-6) << c.parameterId << " '" << c.text << "'";
    }
}

TEST_F (ClapParams, TextThatIsNotUtf8IsRefusedAndLeavesTheValueAlone)
{
    const char* const texts[] = {
        "\xFF\xFE",         // bytes that never occur in UTF-8
        "On\xC3",            // a two-byte sequence cut short by the terminator
        "0.5\xE2\x82",      // a three-byte sequence cut short
        "\xC0\xAF",         // an overlong form
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\x80On",            // a continuation byte without a lead
    };
    for (const auto* parameterId : { "sync", "depth", "rateSync" })
    {
        for (const auto* text : texts)
        {
            // In a buffer of its own exact size, so a read past the terminator is caught.
            const std::vector<char> hostText (text, text + std::strlen (text) + 1);
            double value = 0.625;
            EXPECT_FALSE (params().text_to_value (wrapped.plugin, paramId (parameterId), hostText.data(), &value))
                << parameterId << " '" << text << "'";
            EXPECT_EQ (value, 0.625) << parameterId;
        }
    }

    double value = -1.0;
    ASSERT_TRUE (params().text_to_value (wrapped.plugin, paramId ("depth"), "0.5\xC2\xB0", &value)) << "well-formed UTF-8";
    EXPECT_NEAR (value, 0.5, 1.0e-6);
}

TEST_F (ClapParams, TextWithAnExponentTheReaderCannotHoldIsRefused)
{
    for (const auto* text : { "1e12345678901", "0000000e03939592039", "5E-0000012345678901" })
    {
        double value = 0.625;
        EXPECT_FALSE (params().text_to_value (wrapped.plugin, paramId ("depth"), text, &value)) << text;
        EXPECT_EQ (value, 0.625) << text;
    }

    double value = -1.0;
    ASSERT_TRUE (params().text_to_value (wrapped.plugin, paramId ("depth"), "2.5e-000000001", &value));
    EXPECT_NEAR (value, 0.25, 1.0e-6);
}

TEST_F (ClapParams, UnknownIdsAndMissingBuffersAreRefused)
{
    const clap_id unknown = paramId ("RateHz"); // letter case counts
    double value = 0.0;
    char buffer[16];

    EXPECT_FALSE (params().get_value (wrapped.plugin, unknown, &value));
    EXPECT_FALSE (params().value_to_text (wrapped.plugin, unknown, 0.5, buffer, sizeof (buffer)));
    EXPECT_FALSE (params().text_to_value (wrapped.plugin, unknown, "1", &value));
    EXPECT_FALSE (params().get_value (wrapped.plugin, CLAP_INVALID_ID, &value));
    EXPECT_FALSE (params().get_value (wrapped.plugin, paramId ("depth"), nullptr));
    EXPECT_FALSE (params().value_to_text (wrapped.plugin, paramId ("depth"), 0.5, buffer, 0));
    EXPECT_FALSE (params().text_to_value (wrapped.plugin, paramId ("depth"), nullptr, &value));
}

TEST_F (ClapParams, ShortTextBuffersGetTerminatedPrefixes)
{
    char buffer[3];
    ASSERT_TRUE (params().value_to_text (wrapped.plugin, paramId ("rateHz"), 1.0, buffer, sizeof (buffer)));
    EXPECT_STREQ (buffer, "20");
}
