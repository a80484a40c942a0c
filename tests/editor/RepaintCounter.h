#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Installed as a component's cached image, it counts the component's repaint requests and
// stops them there. The component owns it; the count lives with the test.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    explicit RepaintCounter (int& counter) : count (counter) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
    void releaseResources() override {}

private:
    int& count;
};
