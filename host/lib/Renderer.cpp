#include "Renderer.h"

#include "HostError.h"
#include "TransportClock.h"

#include <algorithm>

namespace claphost
{

Renderer::Renderer (PluginInstance& pluginInstance, RenderSettings renderSettings)
    : instance (pluginInstance), settings (renderSettings)
{
    if (settings.blockSize == 0)
        throw HostError ("the block size must be at least one frame");
}

std::vector<Renderer::Port> Renderer::makePorts (bool isInput, std::size_t frameCount) const
{
    auto infos = instance.audioPorts (isInput);

    // A plug-in without the audio-ports extension gets the stereo pair CLAP hosts assume.
    if (infos.empty() && ! instance.hasExtension (CLAP_EXT_AUDIO_PORTS))
        infos.push_back ({ 0, isInput ? "Input" : "Output", CLAP_AUDIO_PORT_IS_MAIN, 2, "stereo", CLAP_INVALID_ID });

    std::vector<Port> ports (infos.size());

    for (std::size_t index = 0; index < infos.size(); ++index)
    {
        auto& port = ports[index];
        port.channels.assign (infos[index].channelCount, std::vector<float> (frameCount, 0.0f));
        port.pointers.assign (infos[index].channelCount, nullptr);
        port.buffer.data32 = port.pointers.data();
        port.buffer.data64 = nullptr;
        port.buffer.channel_count = infos[index].channelCount;
        port.buffer.latency = 0;
        port.buffer.constant_mask = 0;
    }

    return ports;
}

RenderResult Renderer::render (const std::vector<std::vector<float>>& input, const AutomationSchedule& automation)
{
    const auto frameCount = input.empty() ? std::size_t { 0 } : input.front().size();

    inputs = makePorts (true, frameCount);
    outputs = makePorts (false, frameCount);

    if (! inputs.empty() && ! input.empty())
        for (std::size_t channel = 0; channel < inputs.front().channels.size(); ++channel)
            inputs.front().channels[channel] = input[std::min (channel, input.size() - 1)];

    const bool shareMainBuffers = settings.inPlace && ! inputs.empty() && ! outputs.empty()
                                  && inputs.front().channels.size() == outputs.front().channels.size();

    if (shareMainBuffers)
        outputs.front().channels = inputs.front().channels;

    setRenderMode();
    const bool activatedHere = ! instance.isActive();

    if (activatedHere && ! instance.activate (settings.sampleRate, 1, settings.blockSize))
        throw HostError ("the plug-in refused to activate at " + std::to_string (settings.sampleRate) + " Hz");

    if (! activatedHere && settings.blockSize > instance.maxFramesCount())
        throw HostError ("blocks of " + std::to_string (settings.blockSize) + " frames exceed the "
                         + std::to_string (instance.maxFramesCount()) + " the plug-in was activated for");

    RenderResult result;

    try
    {
        instance.host().setAudioThread (audioThread.id());
        audioThread.run ([&] { processBlocks (frameCount, automation, result); });
    }
    catch (...)
    {
        if (activatedHere)
            instance.deactivate();
        throw;
    }

    if (activatedHere)
        instance.deactivate();

    if (! outputs.empty())
        result.output = std::move (outputs.front().channels);

    return result;
}

void Renderer::setRenderMode()
{
    // The mode may only change while the plug-in is inactive; an active one keeps its mode.
    const auto* render = instance.extension<clap_plugin_render_t> (CLAP_EXT_RENDER);

    if (render == nullptr || instance.isActive())
        return;

    if (! render->set (instance.plugin(), settings.offline ? CLAP_RENDER_OFFLINE : CLAP_RENDER_REALTIME))
        throw HostError (std::string ("the plug-in refused ") + (settings.offline ? "offline" : "real-time") + " rendering");
}

void Renderer::processBlocks (std::uint64_t frameCount, const AutomationSchedule& automation, RenderResult& result)
{
    if (! instance.startProcessing())
        throw HostError ("the plug-in refused to start processing");

    const bool shareMainBuffers = settings.inPlace && ! inputs.empty() && ! outputs.empty()
                                  && inputs.front().channels.size() == outputs.front().channels.size();

    TransportClock clock (settings.transport, settings.sampleRate);
    InputEventList events (std::max<std::size_t> (automation.size(), 1));
    OutputEventList sent;

    std::vector<clap_audio_buffer_t> inputBuffers (inputs.size());
    std::vector<clap_audio_buffer_t> outputBuffers (outputs.size());

    clap_process_t process {};
    process.audio_inputs = inputBuffers.data();
    process.audio_outputs = outputBuffers.data();
    process.audio_inputs_count = static_cast<uint32_t> (inputBuffers.size());
    process.audio_outputs_count = static_cast<uint32_t> (outputBuffers.size());
    process.in_events = events.clapEvents();
    process.out_events = sent.clapEvents();

    const auto pointAt = [] (std::vector<Port>& ports, std::vector<clap_audio_buffer_t>& buffers, std::uint64_t start) {
        for (std::size_t index = 0; index < ports.size(); ++index)
        {
            for (std::size_t channel = 0; channel < ports[index].channels.size(); ++channel)
                ports[index].pointers[channel] = ports[index].channels[channel].data() + start;

            buffers[index] = ports[index].buffer;
        }
    };

    for (std::uint64_t start = 0; start < frameCount; start += settings.blockSize)
    {
        const auto frames = static_cast<uint32_t> (std::min<std::uint64_t> (settings.blockSize, frameCount - start));

        events.clear();
        for (const auto& point : automation.pointsInBlock (start, frames))
            events.addParamValue (point.paramId, static_cast<uint32_t> (point.frame - start), point.value);

        pointAt (inputs, inputBuffers, start);
        pointAt (outputs, outputBuffers, start);

        if (shareMainBuffers)
            inputBuffers.front().data32 = outputBuffers.front().data32;

        process.steady_time = static_cast<int64_t> (start);
        process.frames_count = frames;
        process.transport = clock.at (start);

        sent.clear();

        if (instance.process (process) == CLAP_PROCESS_ERROR)
            ++result.errorBlocks;

        ++result.blocks;

        result.outputEvents.insert (result.outputEvents.end(), sent.received().begin(), sent.received().end());
    }

    instance.stopProcessing();
}

} // namespace claphost
