#pragma once

#include "clap_abi.h"

#include <cstdint>
#include <vector>

namespace claphost
{

// The events the host sends with one process or flush call: parameter values, kept in time order.
// Storage is reserved up front so filling it on the audio thread does not allocate.
class InputEventList
{
public:
    explicit InputEventList (std::size_t capacity = 1024);

    void clear() noexcept { events.clear(); }

    // Adds a value change at `time` frames into the block. Returns false when the list is full.
    bool addParamValue (clap_id paramId, std::uint32_t time, double value) noexcept;

    // Adds a raw event record as given (for a host that wants to send unusual events);
    // the record is copied. Returns false when it does not fit or is not a parameter event.
    bool addParamEvent (const clap_event_param_value_t& event) noexcept;

    std::size_t size() const noexcept { return events.size(); }
    const clap_input_events_t* clapEvents() const noexcept { return &list; }

private:
    static uint32_t CLAP_ABI sizeOf (const clap_input_events_t*);
    static const clap_event_header_t* CLAP_ABI get (const clap_input_events_t*, uint32_t index);

    std::size_t capacity;
    std::vector<clap_event_param_value_t> events;
    clap_input_events_t list;
};

// One event the plug-in sent to the host.
struct OutputEvent
{
    std::uint16_t type = 0;
    std::uint32_t time = 0;
    clap_id paramId = CLAP_INVALID_ID;
    double value = 0.0; // for parameter value events
};

// Collects what the plug-in pushes: parameter values and gestures in full, other events by type.
class OutputEventList
{
public:
    explicit OutputEventList (std::size_t capacity = 4096);

    void clear() noexcept { events.clear(); }
    const std::vector<OutputEvent>& received() const noexcept { return events; }
    const clap_output_events_t* clapEvents() const noexcept { return &list; }

private:
    static bool CLAP_ABI tryPush (const clap_output_events_t*, const clap_event_header_t* event);

    std::size_t capacity;
    std::vector<OutputEvent> events;
    clap_output_events_t list;
};

} // namespace claphost
