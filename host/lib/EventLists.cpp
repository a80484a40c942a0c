#include "EventLists.h"

#include <algorithm>

namespace claphost
{

InputEventList::InputEventList (std::size_t maxEvents)
    : capacity (maxEvents),
      list { this, &InputEventList::sizeOf, &InputEventList::get }
{
    events.reserve (capacity);
}

bool InputEventList::addParamValue (clap_id paramId, std::uint32_t time, double value) noexcept
{
    clap_event_param_value_t event {};
    event.header.size = sizeof (clap_event_param_value_t);
    event.header.time = time;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.header.flags = 0;
    event.param_id = paramId;
    event.cookie = nullptr;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return addParamEvent (event);
}

bool InputEventList::addParamEvent (const clap_event_param_value_t& event) noexcept
{
    if (events.size() >= capacity)
        return false;

    // Keep time order; equal times stay in the order they were added.
    const auto position = std::upper_bound (events.begin(), events.end(), event.header.time,
                                            [] (std::uint32_t time, const clap_event_param_value_t& e) { return time < e.header.time; });
    events.insert (position, event);
    return true;
}

uint32_t CLAP_ABI InputEventList::sizeOf (const clap_input_events_t* clapList)
{
    return static_cast<uint32_t> (static_cast<const InputEventList*> (clapList->ctx)->events.size());
}

const clap_event_header_t* CLAP_ABI InputEventList::get (const clap_input_events_t* clapList, uint32_t index)
{
    const auto& self = *static_cast<const InputEventList*> (clapList->ctx);
    return index < self.events.size() ? &self.events[index].header : nullptr;
}

OutputEventList::OutputEventList (std::size_t maxEvents)
    : capacity (maxEvents),
      list { this, &OutputEventList::tryPush }
{
    events.reserve (capacity);
}

bool CLAP_ABI OutputEventList::tryPush (const clap_output_events_t* clapList, const clap_event_header_t* event)
{
    auto& self = *static_cast<OutputEventList*> (clapList->ctx);

    if (event == nullptr || self.events.size() >= self.capacity)
        return false;

    OutputEvent received { event->type, event->time, CLAP_INVALID_ID, 0.0 };

    if (event->space_id == CLAP_CORE_EVENT_SPACE_ID)
    {
        if (event->type == CLAP_EVENT_PARAM_VALUE && event->size >= sizeof (clap_event_param_value_t))
        {
            const auto* value = reinterpret_cast<const clap_event_param_value_t*> (event);
            received.paramId = value->param_id;
            received.value = value->value;
        }
        else if ((event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END)
                 && event->size >= sizeof (clap_event_param_gesture_t))
        {
            received.paramId = reinterpret_cast<const clap_event_param_gesture_t*> (event)->param_id;
        }
    }

    self.events.push_back (received);
    return true;
}

} // namespace claphost
