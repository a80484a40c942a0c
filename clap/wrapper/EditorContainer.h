#pragma once

#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

namespace clapwrapper
{
// The component the host's window receives: it owns the processor's editor and shows it at the
// host's GUI scale. The editor keeps its own size in logical pixels; the container is that size
// times the scale, in the host's pixels. Message thread only.
class EditorContainer final : public juce::Component
{
public:
    // Takes ownership of the editor, which must already have its size.
    explicit EditorContainer (std::unique_ptr<juce::AudioProcessorEditor> editorToOwn);
    ~EditorContainer() override;

    EditorContainer (const EditorContainer&) = delete;
    EditorContainer& operator= (const EditorContainer&) = delete;

    // The editor's size times `scale`, rounded to whole pixels.
    static juce::Rectangle<int> scaledBounds (juce::Rectangle<int> editorBounds, double scale);

    void setScale (double newScale);
    double getScale() const noexcept { return scale; }

    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double scale = 1.0;
};
} // namespace clapwrapper
