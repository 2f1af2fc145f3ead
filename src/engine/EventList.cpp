/*
 * Runs the stored entries in order by passing each operation name and argument to its target's
 * Receive.
 */
#include "engine/EventList.h"

#include <utility>

#include "engine/Debug.h"

namespace engine {

void EventList::Add(Component* target, std::string operation, std::any argument) {
  entries.push_back({target, std::move(operation), std::move(argument)});
}

void EventList::Invoke() const {
  // A copy: an operation may change the list it was called from.
  const std::vector<EventListEntry> now = entries;
  for (const EventListEntry& entry : now) {
    // Resolved at the entry's turn, not up front, so a target that an earlier entry removed is
    // seen as null here.
    Component* target = entry.target.get();
    if (!target) {
      Debug::LogWarning(std::string(kMissingTargetLog) + entry.operation + " is gone");
      continue;
    }
    if (!target->Receive(entry.operation, entry.argument))
      Debug::LogWarning(std::string(kUnknownOperationLog) + entry.operation + " on " +
                        target->TypeName());
  }
}

}  // namespace engine
