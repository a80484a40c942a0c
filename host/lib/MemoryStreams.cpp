#include "MemoryStreams.h"

#include <algorithm>
#include <cstring>

namespace claphost
{

namespace
{
    // Bytes one call may move, or -1 when the stream has reached its failure point.
    int64_t allowance (const StreamBehaviour& behaviour, std::size_t done, uint64_t requested, std::size_t available)
    {
        if (behaviour.failAfterBytes.has_value() && done >= *behaviour.failAfterBytes)
            return -1;

        auto count = std::min<uint64_t> (requested, available);

        if (behaviour.bytesPerCall.has_value())
            count = std::min<uint64_t> (count, *behaviour.bytesPerCall);

        if (behaviour.failAfterBytes.has_value())
            count = std::min<uint64_t> (count, *behaviour.failAfterBytes - done);

        return static_cast<int64_t> (count);
    }
}

MemoryInputStream::MemoryInputStream (std::span<const std::uint8_t> bytes, StreamBehaviour streamBehaviour)
    : data (bytes), behaviour (streamBehaviour), stream { this, &MemoryInputStream::read }
{
}

int64_t CLAP_ABI MemoryInputStream::read (const clap_istream_t* clapStream, void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryInputStream*> (clapStream->ctx);
    ++self.calls;

    if (buffer == nullptr)
        return -1;

    const auto remaining = self.data.size() - self.position;

    if (remaining == 0 && size > 0 && self.behaviour.failAtEnd)
        return -1;

    const auto count = allowance (self.behaviour, self.position, size, remaining);

    if (count > 0)
    {
        std::memcpy (buffer, self.data.data() + self.position, static_cast<std::size_t> (count));
        self.position += static_cast<std::size_t> (count);
    }

    return count;
}

MemoryOutputStream::MemoryOutputStream (StreamBehaviour streamBehaviour)
    : behaviour (streamBehaviour), stream { this, &MemoryOutputStream::write }
{
}

int64_t CLAP_ABI MemoryOutputStream::write (const clap_ostream_t* clapStream, const void* buffer, uint64_t size)
{
    auto& self = *static_cast<MemoryOutputStream*> (clapStream->ctx);
    ++self.calls;

    if (buffer == nullptr && size > 0)
        return -1;

    const auto count = allowance (self.behaviour, self.written.size(), size, static_cast<std::size_t> (size));

    if (count > 0)
    {
        const auto* bytes = static_cast<const std::uint8_t*> (buffer);
        self.written.insert (self.written.end(), bytes, bytes + count);
    }

    return count;
}

} // namespace claphost
