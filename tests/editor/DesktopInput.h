#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Puts a component on the desktop (an X window under Xvfb) and drives mouse and keyboard through
// its peer, so every event takes JUCE's own route: hit-testing, enter and exit, click counting,
// drags, keyboard focus. Event times come from a clock of our own, so double-clicks do not depend on how fast
// the test runs. The real pointer is moved along, since hover checks ask the window system.
class DesktopInput
{
public:
    explicit DesktopInput (juce::Component& windowContent);
    ~DesktopInput();

    bool isOnDesktop() const;

    void move (juce::Point<float> position);
    void press (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void doubleClick (juce::Point<float> position);
    void drag (juce::Point<float> from, juce::Point<float> to, int steps);

    // Types the text into the focused component, then presses return.
    void typeAndReturn (const juce::String& text);

    // Runs the message loop until nothing is left to deliver.
    void deliverPendingMessages();

    // Lets more than the double-click interval pass, so the next press starts a new click count.
    void waitPastDoubleClick();

private:
    void send (juce::Point<float> position, juce::ModifierKeys mods);

    juce::Component& content;
    juce::int64 clockMs;
    juce::ModifierKeys heldButtons;

    JUCE_DECLARE_NON_COPYABLE (DesktopInput)
};
