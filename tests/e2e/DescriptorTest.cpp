#include "BrindlewaveModuleTest.h"
#include "FdCapture.h"

#include <cstring>

namespace e2e
{
namespace
{

using DescriptorTest = BrindlewaveModuleTest;

TEST_F (DescriptorTest, FactoryOffersExactlyOnePluginWithTheQuillfenIdentity)
{
    const auto* factory = module->pluginFactory();
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);

    const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (descriptor->clap_version.major, 1u);
    EXPECT_EQ (descriptor->clap_version.minor, 2u);
    EXPECT_EQ (descriptor->clap_version.revision, 7u);
    ASSERT_NE (descriptor->url, nullptr) << "url must be an empty string, not null";
    EXPECT_STREQ (descriptor->url, "");

    const auto description = claphost::PluginModule::describe (*descriptor);
    EXPECT_EQ (description.id, "com.quillfen.brindlewave");
    EXPECT_EQ (description.name, "Brindlewave");
    EXPECT_EQ (description.vendor, "Quillfen");
    EXPECT_EQ (description.manualUrl, "https://www.quillfen.com");
    EXPECT_EQ (description.supportUrl, "https://www.quillfen.com");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.description, "Brindlewave");
    EXPECT_EQ (description.features, std::vector<std::string> { "audio-effect" });

    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);
}

TEST_F (DescriptorTest, EntryAnswersOnlyThePluginFactory)
{
    const auto& entry = module->entry();
    EXPECT_NE (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);

    for (const char* other : { "clap.preset-discovery-factory/2", "clap.plugin-invalidation-factory/1", "clap.plugin-factory/", "" })
        EXPECT_EQ (entry.get_factory (other), nullptr) << other;
}

TEST_F (DescriptorTest, InstanceCarriesTheModulesDescriptor)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->description().id, pluginId);
    EXPECT_EQ (instance->description().name, "Brindlewave");
}

// A host asking for another id gets no plug-in, and the wrapper says so on standard output.
TEST_F (DescriptorTest, WrongPluginIdGivesNoPluginAndTheWarningOnStandardOutput)
{
    for (const std::string requested : { "com.quillfen.brindlewav", "com.quillfen.brindlewave2", "COM.QUILLFEN.BRINDLEWAVE", "" })
    {
        FdCapture stdoutCapture (1);
        const auto instance = claphost::PluginInstance::create (*module, requested);
        const auto printed = stdoutCapture.finish();

        EXPECT_EQ (instance, nullptr) << requested;
        EXPECT_EQ (printed, "Warning: CLAP asked for plugin_id '" + requested
                                + "' and JuceCLAPWrapper ID is 'com.quillfen.brindlewave'\n");
    }
}

TEST_F (DescriptorTest, RightPluginIdPrintsNothing)
{
    FdCapture stdoutCapture (1);
    {
        const auto instance = openPlugin();
        EXPECT_NE (instance, nullptr);
    }
    EXPECT_EQ (stdoutCapture.finish(), "");
}

TEST_F (DescriptorTest, AudioPortsAreOneStereoInputAndOneStereoOutput32BitOnly)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    for (const bool isInput : { true, false })
    {
        const auto ports = instance->audioPorts (isInput);
        ASSERT_EQ (ports.size(), 1u);
        EXPECT_EQ (ports[0].name, isInput ? "Input" : "Output");
        EXPECT_EQ (ports[0].channelCount, 2u);
        EXPECT_EQ (ports[0].portType, CLAP_PORT_STEREO);
        EXPECT_NE (ports[0].flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);
        EXPECT_EQ (ports[0].flags & CLAP_AUDIO_PORT_SUPPORTS_64BITS, 0u);
    }
}

TEST_F (DescriptorTest, NoLatencyNoTailNoNotePorts)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->latency(), std::optional<uint32_t> (0u));
    EXPECT_EQ (instance->tail(), std::optional<uint32_t> (0u));

    const auto* notePorts = instance->extension<clap_plugin_note_ports_t> (CLAP_EXT_NOTE_PORTS);
    ASSERT_NE (notePorts, nullptr);
    EXPECT_EQ (notePorts->count (instance->plugin(), true), 0u);
    EXPECT_EQ (notePorts->count (instance->plugin(), false), 0u);
}

TEST_F (DescriptorTest, AnswersTheExtensionsAHostLooksFor)
{
    const auto instance = openPlugin();
    ASSERT_NE (instance, nullptr);

    for (const char* id : { CLAP_EXT_AUDIO_PORTS, CLAP_EXT_NOTE_PORTS, CLAP_EXT_PARAMS, CLAP_EXT_STATE, CLAP_EXT_LATENCY,
                            CLAP_EXT_TAIL, CLAP_EXT_RENDER, CLAP_EXT_NOTE_NAME })
        EXPECT_TRUE (instance->hasExtension (id)) << id;

    EXPECT_TRUE (instance->hasExtension (CLAP_EXT_TRACK_INFO) || instance->hasExtension (CLAP_EXT_TRACK_INFO_COMPAT));
    EXPECT_FALSE (instance->hasExtension ("clap.no-such-extension"));
}

} // namespace
} // namespace e2e
