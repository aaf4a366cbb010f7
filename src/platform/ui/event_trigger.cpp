/*
 * Finds, creates and runs the callback entries of one event type. Several entries may share a
 * type: Run invokes each match, while GetOrAddEntry returns the first.
 */
#include "platform/ui/event_trigger.hpp"

namespace gw {

EventTrigger::Entry& EventTrigger::GetOrAddEntry(EventTriggerType type) {
  for (auto& e : triggers)
    if (e.eventID == type) return e;
  triggers.push_back({});
  triggers.back().eventID = type;
  return triggers.back();
}

bool EventTrigger::Handles(EventTriggerType type) const noexcept {
  for (const auto& e : triggers)
    if (e.eventID == type) return true;
  return false;
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
  // Entries added by a callback run from the next event on.
  const std::size_t count = triggers.size();
  // Walks by index because adding to a deque invalidates its iterators.
  for (std::size_t i = 0; i < count; ++i)
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

}  // namespace gw
