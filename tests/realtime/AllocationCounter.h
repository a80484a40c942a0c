#pragma once

#include <cstddef>

// Counts heap allocations and mutex locks made by the calling thread between start() and stop().
// The counting replaces malloc and friends and pthread_mutex_lock for the whole test binary.
namespace allocation_counter
{
struct Counts
{
    std::size_t allocations = 0;
    std::size_t locks = 0;
};

void start();
Counts stop();
} // namespace allocation_counter
