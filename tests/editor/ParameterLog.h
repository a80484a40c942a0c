#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <ostream>
#include <vector>

// Records what one parameter tells its listeners, in order, while it is attached.
class ParameterLog : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum Kind
        {
            begin,
            value,
            end
        };

        Kind kind;
        float normalised = 0.0f;

        bool operator== (const Event& other) const { return kind == other.kind && normalised == other.normalised; }

        friend std::ostream& operator<< (std::ostream& out, const Event& e)
        {
            return e.kind == begin ? out << "begin" : e.kind == end ? out << "end" : out << "value " << e.normalised;
        }
    };

    explicit ParameterLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterLog() override { parameter.removeListener (this); }

    std::vector<Event> events;

    static Event beginEvent() { return { Event::begin }; }
    static Event endEvent() { return { Event::end }; }
    static Event valueEvent (float normalised) { return { Event::value, normalised }; }

private:
    void parameterValueChanged (int, float newValue) override { events.push_back (valueEvent (newValue)); }
    void parameterGestureChanged (int, bool starting) override { events.push_back (starting ? beginEvent() : endEvent()); }

    juce::AudioProcessorParameter& parameter;

    JUCE_DECLARE_NON_COPYABLE (ParameterLog)
};
