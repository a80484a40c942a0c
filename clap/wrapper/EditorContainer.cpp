#include "EditorContainer.h"

#include <cmath>

namespace clapwrapper
{
EditorContainer::EditorContainer (std::unique_ptr<juce::AudioProcessorEditor> editorToOwn) : editor (std::move (editorToOwn))
{
    setOpaque (editor->isOpaque());
    addAndMakeVisible (*editor);
    setScale (1.0);
}

EditorContainer::~EditorContainer()
{
    // The window goes first, then the editor, while this component still exists.
    removeFromDesktop();
    editor.reset();
}

juce::Rectangle<int> EditorContainer::scaledBounds (juce::Rectangle<int> editorBounds, double scale)
{
    return { static_cast<int> (std::lround (editorBounds.getWidth() * scale)),
             static_cast<int> (std::lround (editorBounds.getHeight() * scale)) };
}

void EditorContainer::setScale (double newScale)
{
    scale = newScale;
    editor->setTopLeftPosition (0, 0);
    editor->setTransform (juce::AffineTransform::scale (static_cast<float> (scale)));
    const auto size = scaledBounds (editor->getLocalBounds(), scale);
    setSize (size.getWidth(), size.getHeight());
}
} // namespace clapwrapper
