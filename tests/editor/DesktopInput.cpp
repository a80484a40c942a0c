#include "DesktopInput.h"

namespace juce
{
// The message loop's own single step, which the GUI runtime runs in a host; JUCE keeps it
// out of its headers.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// Away from the screen's centre, where Xvfb parks the pointer at start.
const juce::Point<int> windowOrigin { 40, 40 };
constexpr juce::int64 eventSpacingMs = 20;
} // namespace

DesktopInput::DesktopInput (juce::Component& windowContent)
    : content (windowContent),
      clockMs (juce::Time::currentTimeMillis())
{
    content.setTopLeftPosition (windowOrigin);
    content.addToDesktop (0);
    content.setVisible (true);
}

DesktopInput::~DesktopInput()
{
    if (heldButtons.isAnyMouseButtonDown())
        send (content.getLocalBounds().getCentre().toFloat(), {});

    content.removeFromDesktop();
}

bool DesktopInput::isOnDesktop() const
{
    return content.getPeer() != nullptr && content.isShowing();
}

void DesktopInput::move (juce::Point<float> position)
{
    send (position, heldButtons);
}

void DesktopInput::press (juce::Point<float> position, juce::ModifierKeys buttons)
{
    send (position, heldButtons);
    heldButtons = buttons.withOnlyMouseButtons();
    send (position, heldButtons);
}

void DesktopInput::release (juce::Point<float> position)
{
    heldButtons = {};
    send (position, heldButtons);
}

void DesktopInput::click (juce::Point<float> position, juce::ModifierKeys buttons)
{
    press (position, buttons);
    release (position);
}

void DesktopInput::doubleClick (juce::Point<float> position)
{
    click (position);
    click (position);
}

void DesktopInput::drag (juce::Point<float> from, juce::Point<float> to, int steps)
{
    press (from);

    for (int i = 1; i <= steps; ++i)
        move (from + (to - from) * (static_cast<float> (i) / static_cast<float> (steps)));

    release (to);
}

void DesktopInput::typeAndReturn (const juce::String& text)
{
    auto* peer = content.getPeer();

    if (peer == nullptr)
        return;

    for (const auto character : text)
        peer->handleKeyPress (juce::KeyPress (static_cast<int> (character), {}, character));

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));

    // The text editor reports the return key through a posted message.
    deliverPendingMessages();
}

void DesktopInput::deliverPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void DesktopInput::waitPastDoubleClick()
{
    clockMs += 4 * juce::MouseEvent::getDoubleClickTimeout();
}

void DesktopInput::send (juce::Point<float> position, juce::ModifierKeys mods)
{
    auto* peer = content.getPeer();

    if (peer == nullptr)
        return;

    clockMs += eventSpacingMs;
    juce::Desktop::setMousePosition (content.localPointToGlobal (position).roundToInt());
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, clockMs);
}
