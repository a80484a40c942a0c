#include "BrindlewaveModuleTest.h"
#include "StateBlob.h"

namespace e2e
{
namespace
{

using ParametersTest = BrindlewaveModuleTest;

struct ExpectedParam
{
    const char* id;
    const char* name;
    float normalisedDefault;
    const char* defaultText;
};

// Normalised defaults as the framework derives them in 32-bit floats ("rateHz" and "depth"
// lie one float step below 4 and 0.8 after the step snapping).
constexpr std::array<ExpectedParam, 8> expectedParams { {
    { "sync", "Tempo Sync", 1.0f, "On" },
    { "rateHz", "Rate (Hz)", 0.19597989f, "4.00" },
    { "rateSync", "Rate (Sync)", 0.33333334f, "1/4T" },
    { "depth", "Depth", 0.79999995f, "0.80" },
    { "shape", "Wave Shape", 0.5f, "1.00" },
    { "symmetry", "Symmetry", 0.5f, "0.00" },
    { "swing", "Swing", 0.0f, "0.00" },
    { "phase", "Stereo Phase", 0.0f, "0.00" },
} };

TEST_F (ParametersTest, HostSeesTheEightParametersInLayoutOrderWithHashIdsAndNormalisedDefaults)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    const auto params = instance->params();
    ASSERT_EQ (params.size(), expectedParams.size());

    for (std::size_t i = 0; i < params.size(); ++i)
    {
        const auto& expected = expectedParams[i];
        SCOPED_TRACE (expected.id);
        EXPECT_EQ (params[i].id, stringHash (expected.id));
        EXPECT_EQ (params[i].name, expected.name);
        EXPECT_EQ (params[i].minValue, 0.0);
        EXPECT_EQ (params[i].maxValue, 1.0);
        EXPECT_FLOAT_EQ (static_cast<float> (params[i].defaultValue), expected.normalisedDefault);
        EXPECT_NE (params[i].flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        EXPECT_EQ (params[i].flags & CLAP_PARAM_IS_BYPASS, 0u);

        const auto value = instance->paramValue (params[i].id);
        ASSERT_TRUE (value.has_value());
        EXPECT_FLOAT_EQ (static_cast<float> (*value), expected.normalisedDefault);

        EXPECT_EQ (instance->valueToText (params[i].id, params[i].defaultValue), std::optional<std::string> (expected.defaultText));
    }
}

TEST_F (ParametersTest, HashIdsAreTheFrameworksSignedHashesSeenAsUnsigned)
{
    // Worked out independently, so a wrong hash in the test itself shows up; "rateHz" hashes
    // to a negative 32-bit int (-938107374), which the host sees as its unsigned bits.
    EXPECT_EQ (stringHash ("sync"), 3545755u);
    EXPECT_EQ (stringHash ("rateHz"), 3356859922u);
    EXPECT_EQ (stringHash ("rateSync"), 422275995u);

    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    EXPECT_TRUE (instance->paramValue (3356859922u).has_value());
}

struct TextCase
{
    const char* id;
    double normalised;
    const char* text;
};

class ParameterTextTest : public BrindlewaveModuleTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P (ParameterTextTest, ValueToTextIsTheFrameworksText)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    const auto& c = GetParam();
    EXPECT_EQ (instance->valueToText (stringHash (c.id), c.normalised), std::optional<std::string> (c.text));
}

INSTANTIATE_TEST_SUITE_P (Texts, ParameterTextTest,
                          ::testing::Values (TextCase { "sync", 0.0, "Off" }, TextCase { "sync", 1.0, "On" },
                                             TextCase { "rateSync", rateSyncChoice (0), "1/16" },
                                             TextCase { "rateSync", rateSyncChoice (4), "1/4" },
                                             TextCase { "rateSync", rateSyncChoice (9), "4/1" },
                                             TextCase { "rateHz", 0.0, "0.10" }, TextCase { "rateHz", 1.0, "20.00" },
                                             TextCase { "depth", 0.5, "0.50" }, TextCase { "symmetry", 0.0, "-1.00" },
                                             TextCase { "shape", 1.0, "2.00" }, TextCase { "phase", 0.25, "0.25" }));

TEST_F (ParametersTest, TextToValueReadsTheParametersOwnTexts)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    const auto quarter = instance->textToValue (rateSyncId, "1/4");
    ASSERT_TRUE (quarter.has_value());
    EXPECT_NEAR (*quarter, rateSyncChoice (4), 1e-6);

    const auto depth = instance->textToValue (depthId, "0.25");
    ASSERT_TRUE (depth.has_value());
    EXPECT_NEAR (*depth, 0.25, 1e-6);
}

TEST_F (ParametersTest, UnknownParameterIdIsRefused)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    EXPECT_FALSE (instance->paramValue (12345u).has_value());
    EXPECT_FALSE (instance->valueToText (12345u, 0.5).has_value());
}

TEST_F (ParametersTest, FlushedValuesAreWhatTheHostReadsBackSnappedToTheStep)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    const std::vector<claphost::ParamChange> changes { { depthId, 0.25 }, { rateSyncId, rateSyncChoice (4) }, { syncId, 0.0 } };
    ASSERT_TRUE (instance->flushParams (changes));

    EXPECT_NEAR (instance->paramValue (depthId).value_or (-1.0), 0.25, 1e-6);
    EXPECT_NEAR (instance->paramValue (rateSyncId).value_or (-1.0), rateSyncChoice (4), 1e-6);
    EXPECT_EQ (instance->paramValue (syncId), std::optional<double> (0.0));

    // "depth" snaps to its 0.01 step.
    ASSERT_TRUE (instance->flushParams (std::vector<claphost::ParamChange> { { depthId, 0.123 } }));
    EXPECT_NEAR (instance->paramValue (depthId).value_or (-1.0), 0.12, 1e-6);
}

TEST_F (ParametersTest, TempoSyncReadsBackTheValueItActsOnAndSaves)
{
    struct Case
    {
        double hostValue;
        double actsOn;
        const char* savedText;
    };
    const Case cases[] = {
        { 0.435, 0.0, "<PARAM id=\"sync\" value=\"0.0\"/>" },
        { 0.4999, 0.0, "<PARAM id=\"sync\" value=\"0.0\"/>" },
        { 0.5, 1.0, "<PARAM id=\"sync\" value=\"1.0\"/>" },
        { 0.75, 1.0, "<PARAM id=\"sync\" value=\"1.0\"/>" },
        { 0.0, 0.0, "<PARAM id=\"sync\" value=\"0.0\"/>" },
        { 1.0, 1.0, "<PARAM id=\"sync\" value=\"1.0\"/>" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostValue);
        const auto instance = openPlugin();
        ASSERT_NE (instance, nullptr);
        ASSERT_TRUE (instance->flushParams (std::vector<claphost::ParamChange> { { syncId, c.hostValue } }));
        EXPECT_EQ (instance->paramValue (syncId), std::optional<double> (c.actsOn));

        const auto saved = instance->saveState();
        ASSERT_TRUE (saved.has_value());
        const auto text = state_blob::text (*saved);
        EXPECT_NE (text.find (c.savedText), std::string::npos) << text;

        // A host that compares values after reloading the project sees no change.
        const auto reloaded = openPlugin();
        ASSERT_NE (reloaded, nullptr);
        ASSERT_TRUE (reloaded->loadState (*saved));
        EXPECT_EQ (reloaded->paramValue (syncId), instance->paramValue (syncId));
    }
}

} // namespace
} // namespace e2e
