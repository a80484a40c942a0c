#include "BareXServer.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// Like the shared test main, with one step first: the window-manager atoms must exist before
// JUCE first connects to the X server, since it looks them up once, then.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    internWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    return RUN_ALL_TESTS();
}
