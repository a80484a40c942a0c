#include "WrappedPlugin.h"

#include <gtest/gtest.h>

using namespace clap_test;

namespace
{
class ClapExtensions : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin)); }

    WrappedPlugin wrapped;
};
} // namespace

TEST_F (ClapExtensions, AudioPortsAreOneStereoPairProcessedInPlace)
{
    const auto& ports = wrapped.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);

    for (const bool isInput : { true, false })
    {
        ASSERT_EQ (ports.count (wrapped.plugin, isInput), 1u);
        clap_audio_port_info_t info;
        ASSERT_TRUE (ports.get (wrapped.plugin, 0, isInput, &info));
        EXPECT_EQ (info.id, 0u);
        EXPECT_STREQ (info.name, isInput ? "Input" : "Output");
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_EQ (info.flags, static_cast<uint32_t> (CLAP_AUDIO_PORT_IS_MAIN)); // 32-bit samples only
        ASSERT_NE (info.port_type, nullptr);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ (info.in_place_pair, 0u);
        EXPECT_FALSE (ports.get (wrapped.plugin, 1, isInput, &info));
    }
}

TEST_F (ClapExtensions, NoNotePortsNoNoteNames)
{
    const auto& notePorts = wrapped.extension<clap_plugin_note_ports_t> (CLAP_EXT_NOTE_PORTS);
    EXPECT_EQ (notePorts.count (wrapped.plugin, true), 0u);
    EXPECT_EQ (notePorts.count (wrapped.plugin, false), 0u);

    const auto& noteNames = wrapped.extension<clap_plugin_note_name_t> (CLAP_EXT_NOTE_NAME);
    EXPECT_EQ (noteNames.count (wrapped.plugin), 0u);
    clap_note_name_t name {};
    EXPECT_FALSE (noteNames.get (wrapped.plugin, 0, &name));
}

TEST_F (ClapExtensions, NoLatencyAndNoTailAtAnyRate)
{
    const auto& latency = wrapped.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    const auto& tail = wrapped.extension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
    EXPECT_EQ (latency.get (wrapped.plugin), 0u);
    EXPECT_EQ (tail.get (wrapped.plugin), 0u);

    ASSERT_TRUE (wrapped.plugin->activate (wrapped.plugin, 192000.0, 1, 256));
    EXPECT_EQ (latency.get (wrapped.plugin), 0u);
    EXPECT_EQ (tail.get (wrapped.plugin), 0u);
    wrapped.plugin->deactivate (wrapped.plugin);
}

TEST_F (ClapExtensions, RenderAcceptsBothModes)
{
    const auto& render = wrapped.extension<clap_plugin_render_t> (CLAP_EXT_RENDER);
    EXPECT_FALSE (render.has_hard_realtime_requirement (wrapped.plugin));
    EXPECT_TRUE (render.set (wrapped.plugin, CLAP_RENDER_OFFLINE));
    EXPECT_TRUE (wrapped.processor().isNonRealtime());
    EXPECT_TRUE (render.set (wrapped.plugin, CLAP_RENDER_REALTIME));
    EXPECT_FALSE (wrapped.processor().isNonRealtime());
    EXPECT_FALSE (render.set (wrapped.plugin, 2));
}

TEST_F (ClapExtensions, TrackInfoIsAcceptedAndIgnored)
{
    for (const char* id : { CLAP_EXT_TRACK_INFO, CLAP_EXT_TRACK_INFO_COMPAT })
    {
        const auto& trackInfo = wrapped.extension<clap_plugin_track_info_t> (id);
        trackInfo.changed (wrapped.plugin);
    }
    EXPECT_EQ (wrapped.host.logSize(), 0u);
}

TEST_F (ClapExtensions, UnknownExtensionsAreNull)
{
    for (const char* id : { "clap.params ", "clap.voice-info", "clap.preset-load/2", "" })
        EXPECT_EQ (wrapped.plugin->get_extension (wrapped.plugin, id), nullptr) << id;
    EXPECT_EQ (wrapped.plugin->get_extension (wrapped.plugin, nullptr), nullptr);
}
