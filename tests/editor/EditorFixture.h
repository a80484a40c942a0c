#pragma once

#include "BrindlewaveEditor.h"
#include "BrindlewaveProcessor.h"

#include <gtest/gtest.h>

#include <memory>

// A real processor and the editor it hands out, with the host's side of its parameters.
class EditorFixture : public ::testing::Test
{
protected:
    ~EditorFixture() override { closeEditor(); }

    void openEditor()
    {
        editor.reset (dynamic_cast<BrindlewaveEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
    }

    void closeEditor() { editor.reset(); }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.apvts.getParameter (id); }
    float raw (const juce::String& id) { return processor.apvts.getRawParameterValue (id)->load(); }

    // A change as the host makes it: a plain value of the parameter's range, with notification.
    void hostSets (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    float normalisedIndex (int index) { return parameter ("rateSync").convertTo0to1 (static_cast<float> (index)); }

    // The editor's own painting, without its children.
    juce::Image paintEditorAlone()
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paint (g);
        return image;
    }

    // The window as the host shows it: the editor with its children on top.
    juce::Image snapshot() { return editor->createComponentSnapshot (editor->getLocalBounds()); }

    BrindlewaveProcessor processor;
    std::unique_ptr<BrindlewaveEditor> editor;
};
