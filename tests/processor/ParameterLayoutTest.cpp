#include "ProcessorTestHelpers.h"

#include <cmath>

#include <gtest/gtest.h>

using testing_support::rawValue;
using testing_support::setPlainValue;

namespace
{
struct ParameterExpectation
{
    const char* id;
    const char* name;
    float rawDefault;
    float normalisedDefault;
    const char* defaultText;
};

// Raw defaults carry the framework's float rounding: one step below 4 and below the float nearest 0.8.
const ParameterExpectation expectedParameters[] = {
    { "sync", "Tempo Sync", 1.0f, 1.0f, "On" },
    { "rateHz", "Rate (Hz)", std::nextafter (4.0f, 0.0f), (std::nextafter (4.0f, 0.0f) - 0.1f) / 19.9f, "4.00" },
    { "rateSync", "Rate (Sync)", 3.0f, 3.0f / 9.0f, "1/4T" },
    { "depth", "Depth", std::nextafter (0.8f, 0.0f), std::nextafter (0.8f, 0.0f), "0.80" },
    { "shape", "Wave Shape", 1.0f, 0.5f, "1.00" },
    { "symmetry", "Symmetry", 0.0f, 0.5f, "0.00" },
    { "swing", "Swing", 0.0f, 0.0f, "0.00" },
    { "phase", "Stereo Phase", 0.0f, 0.0f, "0.00" },
};
} // namespace

TEST (ParameterLayout, EightParametersInHostOrderWithTheirDefaults)
{
    BrindlewaveProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 8);

    for (int i = 0; i < 8; ++i)
    {
        const auto& expected = expectedParameters[i];
        SCOPED_TRACE (expected.id);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), expected.id);
        EXPECT_EQ (parameter->getName (100), expected.name);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (rawValue (processor, expected.id), expected.rawDefault);
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), expected.normalisedDefault);
        EXPECT_EQ (parameter->getCurrentValueAsText(), expected.defaultText);
    }
}

TEST (ParameterLayout, RawDefaultsAreTheFloatRoundedValues)
{
    BrindlewaveProcessor processor;
    EXPECT_EQ (rawValue (processor, "rateHz"), 3.9999998f);
    EXPECT_NE (rawValue (processor, "rateHz"), 4.0f);
    EXPECT_EQ (rawValue (processor, "depth"), 0.79999995f);
    EXPECT_NE (rawValue (processor, "depth"), 0.8f);
    EXPECT_FLOAT_EQ (processor.apvts.getParameter ("rateHz")->getDefaultValue(), 0.19597989f);
}

TEST (ParameterLayout, RateSyncChoicesAndTexts)
{
    BrindlewaveProcessor processor;
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("rateSync"));
    ASSERT_NE (choice, nullptr);
    const juce::StringArray expected { "1/16", "1/8T", "1/8", "1/4T", "1/4", "1/2T", "1/2", "1/1", "2/1", "4/1" };
    EXPECT_EQ (choice->choices, expected);
    EXPECT_EQ (choice->getIndex(), 3);

    setPlainValue (processor, "rateSync", 4.0f);
    EXPECT_EQ (choice->getCurrentValueAsText(), "1/4");

    auto* sync = processor.apvts.getParameter ("sync");
    EXPECT_EQ (sync->getText (0.0f, 100), "Off");
    EXPECT_EQ (sync->getText (1.0f, 100), "On");
}

TEST (ParameterLayout, PlainValuesAreClampedAndSnapped)
{
    struct Case
    {
        const char* id;
        float plain;
        float expectedRaw;
    };
    const Case cases[] = {
        { "rateHz", 25.0f, 20.0f },
        { "rateHz", 0.05f, 0.1f },
        { "rateHz", 1.234f, 0.1f + 0.01f * std::floor ((1.234f - 0.1f) / 0.01f + 0.5f) },
        { "symmetry", -3.0f, -1.0f },
        { "symmetry", 0.4449f, -1.0f + 0.01f * std::floor ((0.4449f + 1.0f) / 0.01f + 0.5f) },
        { "rateSync", 9.6f, 9.0f },
        { "rateSync", -2.0f, 0.0f },
        { "rateSync", 2.4f, 2.0f },
        { "depth", 1.5f, 1.0f },
        { "sync", 0.2f, 0.0f },
        { "sync", 0.7f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " <- " + juce::String (c.plain));
        BrindlewaveProcessor processor;
        setPlainValue (processor, c.id, c.plain);
        EXPECT_FLOAT_EQ (rawValue (processor, c.id), c.expectedRaw);
    }
}

TEST (ParameterLayout, LookupIsExactAndCaseSensitive)
{
    BrindlewaveProcessor processor;
    EXPECT_EQ (processor.apvts.getParameter ("RateHz"), nullptr);
    EXPECT_EQ (processor.apvts.getRawParameterValue ("rate"), nullptr);
    EXPECT_EQ (processor.apvts.getParameter ("bypass"), nullptr);
}

TEST (Processor, ConstantAnswers)
{
    BrindlewaveProcessor processor;
    EXPECT_EQ (processor.getName(), "Brindlewave");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    for (int index : { 0, 5, -1 })
        EXPECT_EQ (processor.getProgramName (index), "Default");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.changeProgramName (0, "Mine");
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (processor.getPlayHead(), nullptr);
}

TEST (Processor, OneStereoInputAndOneStereoOutput)
{
    BrindlewaveProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    for (bool isInput : { true, false })
    {
        auto* bus = processor.getBus (isInput, 0);
        EXPECT_EQ (bus->getName(), isInput ? "Input" : "Output");
        EXPECT_TRUE (bus->isEnabled());
        EXPECT_EQ (bus->getCurrentLayout(), juce::AudioChannelSet::stereo());
        EXPECT_FALSE (processor.canAddBus (isInput));
        EXPECT_FALSE (processor.canRemoveBus (isInput));
    }
}

TEST (Processor, ConstructionWiresRawValuesAndLeavesEngineUntouched)
{
    BrindlewaveProcessor processor;
    const std::array<std::atomic<float>*, 8> pointers {
        processor.syncParam, processor.rateHzParam, processor.rateSyncParam, processor.depthParam,
        processor.shapeParam, processor.symmetryParam, processor.swingParam, processor.phaseParam
    };
    for (std::size_t i = 0; i < pointers.size(); ++i)
    {
        ASSERT_NE (pointers[i], nullptr);
        EXPECT_EQ (pointers[i]->load(), expectedParameters[i].rawDefault) << expectedParameters[i].id;
        EXPECT_EQ (processor.lastParamValues[i], -1.0e9f);
    }

    const LfoEngine fresh;
    EXPECT_EQ (processor.engine.depth, fresh.depth);
    EXPECT_EQ (processor.engine.depthNow, 0.0);
    EXPECT_EQ (processor.engine.sampleRate, 44100.0);
}

TEST (Processor, CreationHookMakesAFreshProcessor)
{
    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    ASSERT_NE (dynamic_cast<BrindlewaveProcessor*> (created.get()), nullptr);
    EXPECT_EQ (created->getParameters().size(), 8);
}
