#include "LockFreeQueue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

TEST (LockFreeQueue, KeepsOrderAndRefusesWhenFull)
{
    clapwrapper::LockFreeQueue<int, 4> queue;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (queue.push (i));
    EXPECT_FALSE (queue.push (99));

    int item = -1;
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE (queue.pop (item));
        EXPECT_EQ (item, i);
    }
    EXPECT_FALSE (queue.pop (item));

    // Wraps around the ring.
    for (int round = 0; round < 10; ++round)
    {
        EXPECT_TRUE (queue.push (round));
        ASSERT_TRUE (queue.pop (item));
        EXPECT_EQ (item, round);
    }
}

TEST (LockFreeQueue, ProducersOnTwoThreadsLoseNothingAndKeepTheirOrder)
{
    struct Item
    {
        int producer = 0;
        int sequence = 0;
    };
    clapwrapper::LockFreeQueue<Item, 64> queue;
    constexpr int perProducer = 20000;

    const auto produce = [&queue] (int producer) {
        for (int i = 0; i < perProducer;)
            if (queue.push ({ producer, i }))
                ++i;
    };
    std::thread first (produce, 0);
    std::thread second (produce, 1);

    // Keeps draining whatever arrives, so the producers always finish.
    int next[2] = { 0, 0 };
    int outOfOrder = 0;
    Item item;
    while (next[0] + next[1] < 2 * perProducer)
    {
        if (! queue.pop (item))
            continue;
        if (item.sequence != next[item.producer])
            ++outOfOrder;
        next[item.producer] = item.sequence + 1;
    }
    first.join();
    second.join();
    EXPECT_EQ (outOfOrder, 0);
    EXPECT_EQ (next[0], perProducer);
    EXPECT_EQ (next[1], perProducer);
}
