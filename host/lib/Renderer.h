#pragma once

#include "AudioThread.h"
#include "AutomationSchedule.h"
#include "EventLists.h"
#include "PluginInstance.h"
#include "TransportSettings.h"

#include <cstdint>
#include <vector>

namespace claphost
{

struct RenderSettings
{
    double sampleRate = 48000.0;
    std::uint32_t blockSize = 512;
    TransportSettings transport;
    bool inPlace = false; // share the main input and output buffers, as some hosts do
    bool offline = false; // tell the plug-in (render extension) that this is not a live stream
};

struct RenderResult
{
    std::vector<std::vector<float>> output;  // the main output port's channels
    std::vector<OutputEvent> outputEvents;   // what the plug-in sent back, with frames relative to its block
    std::size_t blocks = 0;
    std::size_t errorBlocks = 0;             // blocks answered with CLAP_PROCESS_ERROR
};

// Runs a whole signal through an initialised plug-in in blocks on a dedicated audio thread:
// activation (when the instance is not active yet), start_processing, one process call per
// block with its transport and the automation that falls inside it, stop_processing, and the
// matching deactivation. Input and output buffers are separate unless settings.inPlace.
class Renderer
{
public:
    Renderer (PluginInstance& instance, RenderSettings settings);

    // `input` is planar; its channels are spread over the main input port's channels
    // (a mono file feeds every channel). Throws HostError when the plug-in refuses to
    // activate or to start processing.
    RenderResult render (const std::vector<std::vector<float>>& input, const AutomationSchedule& automation = {});

private:
    struct Port
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
        clap_audio_buffer_t buffer {};
    };

    std::vector<Port> makePorts (bool isInput, std::size_t frameCount) const;
    void processBlocks (std::uint64_t frameCount, const AutomationSchedule& automation, RenderResult& result);

    void setRenderMode();

    PluginInstance& instance;
    RenderSettings settings;
    AudioThread audioThread;
    std::vector<Port> inputs;
    std::vector<Port> outputs;
};

} // namespace claphost
