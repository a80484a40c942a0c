#include "WrappedPlugin.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

using namespace clap_test;

TEST (ClapEntry, SpeaksVersionOneTwoSevenAndAlwaysInitialises)
{
    EXPECT_EQ (clap_entry.clap_version.major, 1u);
    EXPECT_EQ (clap_entry.clap_version.minor, 2u);
    EXPECT_EQ (clap_entry.clap_version.revision, 7u);
    EXPECT_TRUE (clap_entry.init ("/nowhere/Brindlewave.clap"));
    EXPECT_TRUE (clap_entry.init (nullptr));
    clap_entry.deinit();
    clap_entry.deinit();
}

TEST (ClapEntry, OffersOnlyThePluginFactory)
{
    EXPECT_NE (clap_entry.get_factory ("clap.plugin-factory"), nullptr);

    for (const char* other : { "clap.plugin-factory ", "CLAP.PLUGIN-FACTORY", "clap.plugin-factor", "",
                               "clap.preset-discovery-factory/2", "clap.plugin-invalidation-factory/1" })
        EXPECT_EQ (clap_entry.get_factory (other), nullptr) << "'" << other << "'";
    EXPECT_EQ (clap_entry.get_factory (nullptr), nullptr);
}

TEST (ClapFactory, DescribesExactlyOnePlugin)
{
    const auto& factory = pluginFactory();
    ASSERT_EQ (factory.get_plugin_count (&factory), 1u);
    EXPECT_EQ (factory.get_plugin_descriptor (&factory, 1), nullptr);

    const auto* descriptor = factory.get_plugin_descriptor (&factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (descriptor->clap_version.major, 1u);
    EXPECT_EQ (descriptor->clap_version.minor, 2u);
    EXPECT_EQ (descriptor->clap_version.revision, 7u);
    EXPECT_STREQ (descriptor->id, "com.quillfen.brindlewave");
    EXPECT_STREQ (descriptor->name, "Brindlewave");
    EXPECT_STREQ (descriptor->vendor, "Quillfen");
    ASSERT_NE (descriptor->url, nullptr);
    EXPECT_STREQ (descriptor->url, "");
    EXPECT_STREQ (descriptor->manual_url, "https://www.quillfen.com");
    EXPECT_STREQ (descriptor->support_url, "https://www.quillfen.com");
    EXPECT_STREQ (descriptor->version, "1.0.0");
    EXPECT_STREQ (descriptor->description, "Brindlewave");
    ASSERT_NE (descriptor->features, nullptr);
    EXPECT_STREQ (descriptor->features[0], "audio-effect");
    EXPECT_EQ (descriptor->features[1], nullptr);
}

TEST (ClapFactory, CreatedPluginCarriesTheDescriptor)
{
    WrappedPlugin wrapped;
    const auto& factory = pluginFactory();
    EXPECT_EQ (wrapped.plugin->desc, factory.get_plugin_descriptor (&factory, 0));
    EXPECT_NE (wrapped.processor().getPlayHead(), nullptr);
}

TEST (ClapFactory, WrongIdGivesNoPluginAndTheExactWarning)
{
    claphost::HostContext host;
    const auto& factory = pluginFactory();

    for (const std::string requested : { "com.quillfen.brindlewav", "com.quillfen.brindlewave ", "COM.QUILLFEN.BRINDLEWAVE",
                                         "com.quillfen.brindlewave.extra", "" })
    {
        testing::internal::CaptureStdout();
        const auto* plugin = factory.create_plugin (&factory, host.clapHost(), requested.c_str());
        const auto printed = testing::internal::GetCapturedStdout();

        EXPECT_EQ (plugin, nullptr) << requested;
        EXPECT_EQ (printed, "Warning: CLAP asked for plugin_id '" + requested
                                + "' and JuceCLAPWrapper ID is 'com.quillfen.brindlewave'\n");
    }
}

TEST (ClapFactory, RightIdPrintsNothing)
{
    testing::internal::CaptureStdout();
    {
        WrappedPlugin wrapped;
    }
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "");
}
