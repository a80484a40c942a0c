#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// Every test binary runs inside JUCE's GUI runtime, as the plug-in does inside a host.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
