#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace clapwrapper
{
// A bounded queue for many producers and consumers that never locks or allocates
// (a ring of slots, each with a sequence number that tells whose turn it is).
// Parameter changes made on the message thread reach the audio thread through it.
template <typename Item, std::size_t capacity>
class LockFreeQueue
{
    static_assert (capacity >= 2 && (capacity & (capacity - 1)) == 0, "capacity must be a power of two");

public:
    LockFreeQueue()
    {
        for (std::size_t i = 0; i < capacity; ++i)
            slots[i].sequence.store (i, std::memory_order_relaxed);
    }

    // False when the queue is full; the item is then dropped.
    bool push (const Item& item)
    {
        auto position = tail.load (std::memory_order_relaxed);
        for (;;)
        {
            auto& slot = slots[position & mask];
            const auto sequence = slot.sequence.load (std::memory_order_acquire);
            const auto difference = static_cast<std::intptr_t> (sequence) - static_cast<std::intptr_t> (position);

            if (difference == 0)
            {
                if (tail.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                {
                    slot.item = item;
                    slot.sequence.store (position + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                return false;
            }
            else
            {
                position = tail.load (std::memory_order_relaxed);
            }
        }
    }

    // False when the queue is empty.
    bool pop (Item& item)
    {
        auto position = head.load (std::memory_order_relaxed);
        for (;;)
        {
            auto& slot = slots[position & mask];
            const auto sequence = slot.sequence.load (std::memory_order_acquire);
            const auto difference = static_cast<std::intptr_t> (sequence) - static_cast<std::intptr_t> (position + 1);

            if (difference == 0)
            {
                if (head.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                {
                    item = slot.item;
                    slot.sequence.store (position + capacity, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                return false;
            }
            else
            {
                position = head.load (std::memory_order_relaxed);
            }
        }
    }

private:
    static constexpr std::size_t mask = capacity - 1;

    struct Slot
    {
        std::atomic<std::size_t> sequence { 0 };
        Item item {};
    };

    std::array<Slot, capacity> slots;
    alignas (64) std::atomic<std::size_t> tail { 0 };
    alignas (64) std::atomic<std::size_t> head { 0 };
};
} // namespace clapwrapper
