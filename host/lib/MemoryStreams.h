#pragma once

#include "clap_abi.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace claphost
{

// How a host stream behaves: how many bytes one call may move at most, after how many
// bytes it starts failing (returning -1), and whether an input stream reports its end as
// an error instead of 0.
struct StreamBehaviour
{
    std::optional<std::size_t> bytesPerCall;
    std::optional<std::size_t> failAfterBytes;
    bool failAtEnd = false;
};

// A clap_istream_t over bytes the host holds.
class MemoryInputStream
{
public:
    MemoryInputStream (std::span<const std::uint8_t> bytes, StreamBehaviour behaviour = {});

    MemoryInputStream (const MemoryInputStream&) = delete;
    MemoryInputStream& operator= (const MemoryInputStream&) = delete;

    const clap_istream_t* clapStream() const noexcept { return &stream; }
    std::size_t bytesRead() const noexcept { return position; }
    int readCalls() const noexcept { return calls; }

private:
    static int64_t CLAP_ABI read (const clap_istream_t*, void* buffer, uint64_t size);

    std::span<const std::uint8_t> data;
    StreamBehaviour behaviour;
    std::size_t position = 0;
    int calls = 0;
    clap_istream_t stream;
};

// A clap_ostream_t that collects what the plug-in writes.
class MemoryOutputStream
{
public:
    explicit MemoryOutputStream (StreamBehaviour behaviour = {});

    MemoryOutputStream (const MemoryOutputStream&) = delete;
    MemoryOutputStream& operator= (const MemoryOutputStream&) = delete;

    const clap_ostream_t* clapStream() const noexcept { return &stream; }
    const std::vector<std::uint8_t>& bytes() const noexcept { return written; }
    int writeCalls() const noexcept { return calls; }

private:
    static int64_t CLAP_ABI write (const clap_ostream_t*, const void* buffer, uint64_t size);

    StreamBehaviour behaviour;
    std::vector<std::uint8_t> written;
    int calls = 0;
    clap_ostream_t stream;
};

} // namespace claphost
