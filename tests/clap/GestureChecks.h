#pragma once

#include "EventLists.h"

#include <vector>

#include <gtest/gtest.h>

namespace clap_test
{
// One change made the way an editor makes it, as the host receives it: begin-gesture, the
// value, end-gesture, all for parameter `id`, and nothing else.
inline void expectGestureAroundValue (const std::vector<claphost::OutputEvent>& events, clap_id id, double value)
{
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (events[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (events[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    for (const auto& event : events)
        EXPECT_EQ (event.paramId, id);
    EXPECT_NEAR (events[1].value, value, 1.0e-6);
}
} // namespace clap_test
