#include "BrindlewaveProcessor.h"
#include "BrindlewaveEditor.h"
#include "NumberText.h"
#include "StateTextCheck.h"

#include <cmath>
#include <cstring>

namespace
{
const juce::String productName { "Brindlewave" };
const juce::String onlyProgramName { "Default" };

constexpr double secondsPerMinute = 60.0;
constexpr double fallbackBpm = 120.0;
constexpr double stoppedRateFloorHz = 0.1;

// The nesting of a state that got this far is bounded, so the recursion is too.
bool binaryAttributesAreSafeToRead (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (element.getAttributeName (i).startsWith ("base64:")
            && ! isBinaryTextSafeToRead (element.getAttributeValue (i).toRawUTF8()))
            return false;

    for (const auto* child : element.getChildIterator())
        if (! binaryAttributesAreSafeToRead (*child))
            return false;
    return true;
}

bool bitsEqual (float a, float b)
{
    std::uint32_t bitsA = 0;
    std::uint32_t bitsB = 0;
    std::memcpy (&bitsA, &a, sizeof (a));
    std::memcpy (&bitsB, &b, sizeof (b));
    return bitsA == bitsB;
}

} // namespace

BrindlewaveProcessor::BrindlewaveProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, juce::Identifier ("Parameters"), createParameterLayout())
{
    lastParamValues.fill (notYetPulled);

    syncParam = apvts.getRawParameterValue (ParamIds::sync);
    rateHzParam = apvts.getRawParameterValue (ParamIds::rateHz);
    rateSyncParam = apvts.getRawParameterValue (ParamIds::rateSync);
    depthParam = apvts.getRawParameterValue (ParamIds::depth);
    shapeParam = apvts.getRawParameterValue (ParamIds::shape);
    symmetryParam = apvts.getRawParameterValue (ParamIds::symmetry);
    swingParam = apvts.getRawParameterValue (ParamIds::swing);
    phaseParam = apvts.getRawParameterValue (ParamIds::phase);
}

const juce::String BrindlewaveProcessor::getName() const { return productName; }
void BrindlewaveProcessor::releaseResources() {}
double BrindlewaveProcessor::getTailLengthSeconds() const { return 0.0; }
bool BrindlewaveProcessor::acceptsMidi() const { return false; }
bool BrindlewaveProcessor::producesMidi() const { return false; }
int BrindlewaveProcessor::getNumPrograms() { return 1; }
int BrindlewaveProcessor::getCurrentProgram() { return 0; }
void BrindlewaveProcessor::setCurrentProgram (int) {}
const juce::String BrindlewaveProcessor::getProgramName (int) { return onlyProgramName; }
void BrindlewaveProcessor::changeProgramName (int, const juce::String&) {}

void BrindlewaveProcessor::pullParameters()
{
    // Load everything before storing anything, so one pull sees one consistent snapshot.
    const std::array<float, 8> loaded {
        syncParam->load(), rateHzParam->load(), rateSyncParam->load(), depthParam->load(),
        shapeParam->load(), symmetryParam->load(), swingParam->load(), phaseParam->load()
    };

    const std::array<double LfoEngine::*, 8> fields {
        &LfoEngine::sync, &LfoEngine::rateHz, &LfoEngine::rateSyncIndex, &LfoEngine::depth,
        &LfoEngine::shape, &LfoEngine::symmetry, &LfoEngine::swing, &LfoEngine::stereoPhase
    };

    for (std::size_t i = 0; i < loaded.size(); ++i)
    {
        if (bitsEqual (loaded[i], lastParamValues[i]))
            continue;

        engine.*fields[i] = static_cast<double> (loaded[i]);
        engine.refresh();
        lastParamValues[i] = loaded[i];
    }
}

void BrindlewaveProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
    pullParameters();
}

void BrindlewaveProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    pullParameters();

    double bpm = fallbackBpm;
    bool playing = false;

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            playing = position->getIsPlaying();

            // A tempo of zero, below zero or not finite would stop the LFO or run it backwards
            // out of its cycle; it counts as no tempo at all.
            if (const auto hostBpm = position->getBpm(); hostBpm.hasValue() && std::isfinite (*hostBpm) && *hostBpm > 0.0)
                bpm = *hostBpm;
        }
    }

    if (engine.sync != 0.0 && playing)
        engine.targetHz = (bpm / secondsPerMinute) / engine.beatsPerCycle;
    else if (engine.sync == 0.0)
        engine.targetHz = engine.rateHz;
    else
        engine.targetHz = engine.targetHz > stoppedRateFloorHz ? engine.targetHz : stoppedRateFloorHz;

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    if (numChannels == 0)
        return;

    // A mono buffer never arises with our stereo buses; if one does, its only channel takes both gains.
    float* const left = buffer.getWritePointer (0);
    float* const right = buffer.getWritePointer (numChannels > 1 ? 1 : 0);

    for (int i = 0; i < numSamples; ++i)
    {
        engine.tick();
        left[i] = static_cast<float> (engine.gainL) * left[i];
        right[i] = static_cast<float> (engine.gainR) * right[i];
    }
}

void BrindlewaveProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void BrindlewaveProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    loadState (data, sizeInBytes);
}

bool BrindlewaveProcessor::loadState (const void* data, int sizeInBytes)
{
    if (! isStateTextSafeToParse (data, sizeInBytes))
        return false;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (apvts.state.getType()) || ! parsedStateIsSafeToRead (*xml))
        return false;

    auto newState = juce::ValueTree::fromXml (*xml);
    keepParametersTheStateDoesNotName (newState);
    apvts.replaceState (newState);
    return true;
}

// The parameter tree reads a number only from the "value" of a root child that names one of our
// parameters; every other attribute stays text and is kept as written, except binary ones, which
// it decodes on every element.
bool BrindlewaveProcessor::parsedStateIsSafeToRead (const juce::XmlElement& root) const
{
    for (const auto* child : root.getChildIterator())
        if (apvts.getParameter (child->getStringAttribute ("id")) != nullptr
            && ! number_text::isSafeToRead (child->getStringAttribute ("value").toRawUTF8()))
            return false;
    return binaryAttributesAreSafeToRead (root);
}

// A parameter that a loaded state does not mention keeps its current value. The parameter tree
// would otherwise reset it to its default, and the next save would carry that default forward.
void BrindlewaveProcessor::keepParametersTheStateDoesNotName (juce::ValueTree& newState)
{
    static const juce::Identifier idProperty { "id" };
    static const juce::Identifier valueProperty { "value" };
    static const juce::Identifier parameterElement { "PARAM" };

    juce::StringArray unnamedIds;
    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            unnamedIds.add (withId->paramID);

    for (const auto& child : newState)
        unnamedIds.removeString (child.getProperty (idProperty).toString());

    unnamedIds.sort (false);

    for (const auto& id : unnamedIds)
    {
        juce::ValueTree element { parameterElement };
        element.setProperty (idProperty, id, nullptr);
        element.setProperty (valueProperty, static_cast<double> (apvts.getRawParameterValue (id)->load()), nullptr);
        newState.appendChild (element, nullptr);
    }
}

bool BrindlewaveProcessor::hasEditor() const { return true; }

// Owned by the caller; the editor touches nothing of the processor but apvts.
juce::AudioProcessorEditor* BrindlewaveProcessor::createEditor() { return new BrindlewaveEditor (*this); }

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BrindlewaveProcessor();
}
