#pragma once
// An event list set up in a scene's data: entries of (target component,
// operation name, fixed argument). Invoking the list calls each target's
// named message handler in order, so scenes connect components without code of
// their own. A destroyed target or an unknown operation is skipped with a
// warning; the other entries still run.
#include <any>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

struct EventListEntry {
  Ref<Component> target;
  std::string operation;
  // Empty for an operation without one.
  std::any argument;
};

class EventList {
 public:
  static constexpr const char* kMissingTargetLog = "Event list: the target of ";
  static constexpr const char* kUnknownOperationLog = "Event list: no operation ";

  std::vector<EventListEntry> entries;

  void Add(Component* target, std::string operation, std::any argument = {});
  // Entries added by a call in the list run from the next invoke on.
  void Invoke() const;
  bool empty() const { return entries.empty(); }
  size_t size() const { return entries.size(); }
};

}  // namespace engine
