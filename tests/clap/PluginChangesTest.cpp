#include "EventLists.h"
#include "GestureChecks.h"
#include "WrappedPlugin.h"

#include <gtest/gtest.h>

using namespace clap_test;

TEST (ClapPluginChanges, ReachTheHostThroughFlushWhenNotProcessing)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));

    editDepth (wrapped.processor(), 0.25f);
    EXPECT_GE (wrapped.host.requests().paramsFlush, 1);

    claphost::InputEventList none;
    claphost::OutputEventList received;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    expectGestureAroundValue (received.received(), paramId ("depth"), 0.25);

    // Handed over once only.
    received.clear();
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, none.clapEvents(), received.clapEvents());
    EXPECT_TRUE (received.received().empty());
}

TEST (ClapPluginChanges, ReachTheHostThroughProcessWhileProcessing)
{
    WrappedPlugin wrapped;
    wrapped.start();
    const auto flushRequestsBefore = wrapped.host.requests().paramsFlush;

    editDepth (wrapped.processor(), 0.6f);
    EXPECT_EQ (wrapped.host.requests().paramsFlush, flushRequestsBefore);

    claphost::OutputEventList received;
    StereoBlock block (64, true);
    wrapped.plugin->process (wrapped.plugin, block.process (nullptr, received.clapEvents()));
    expectGestureAroundValue (received.received(), paramId ("depth"), 0.6);
    EXPECT_NEAR (wrapped.value ("depth"), 0.6, 1.0e-6);
}

TEST (ClapPluginChanges, HostValuesInFlushApplyWithoutEcho)
{
    WrappedPlugin wrapped;
    ASSERT_TRUE (wrapped.plugin->init (wrapped.plugin));

    claphost::InputEventList in;
    in.addParamValue (paramId ("rateSync"), 0, 1.0);
    claphost::OutputEventList received;
    wrapped.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS).flush (wrapped.plugin, in.clapEvents(), received.clapEvents());

    EXPECT_EQ (wrapped.value ("rateSync"), 1.0);
    EXPECT_EQ (wrapped.processor().getParameters()[2]->getCurrentValueAsText(), "4/1");
    EXPECT_TRUE (received.received().empty());
    EXPECT_EQ (wrapped.host.requests().paramsFlush, 0);
}
