#include "ParameterLayout.h"

#include <memory>
#include <vector>

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using Range = juce::NormalisableRange<float>;
    const auto id = [] (const char* name) { return juce::ParameterID { name, 0 }; };

    const juce::StringArray rateSyncChoices { "1/16", "1/8T", "1/8", "1/4T", "1/4",
                                              "1/2T", "1/2", "1/1", "2/1", "4/1" };

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    parameters.push_back (std::make_unique<juce::AudioParameterBool> (id (ParamIds::sync), "Tempo Sync", true));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::rateHz), "Rate (Hz)", Range (0.1f, 20.0f, 0.01f), 4.0f));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (id (ParamIds::rateSync), "Rate (Sync)", rateSyncChoices, 3));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::depth), "Depth", Range (0.0f, 1.0f, 0.01f), 0.8f));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::shape), "Wave Shape", Range (0.0f, 2.0f, 0.01f), 1.0f));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::symmetry), "Symmetry", Range (-1.0f, 1.0f, 0.01f), 0.0f));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::swing), "Swing", Range (0.0f, 1.0f, 0.01f), 0.0f));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (id (ParamIds::phase), "Stereo Phase", Range (0.0f, 1.0f, 0.01f), 0.0f));

    return { parameters.begin(), parameters.end() };
}
