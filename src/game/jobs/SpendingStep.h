#pragma once
// One request of a step that spends or earns (a save of results, a start that
// takes energy, an answer that pays). A reply the step cannot use is asked
// again once with the same fields, its request id included, so the backend
// answers from what it kept and never runs the step twice; when the second
// reply is no better, the player is told, his totals are reloaded from the
// backend (they show what it recorded) and the step's failure path runs.
#include <functional>
#include <optional>
#include <string>

#include "game/common/JsonReader.h"
#include "game/net/FormFields.h"

namespace game {

class SpendingStep {
 public:
  // Reads a reply and acts on it; false, having changed nothing, when the
  // reply cannot be used (none, or a member missing or of the wrong type).
  using Use = std::function<bool(const std::optional<Json>& reply)>;

  // Posts `script` with `fields` (a request id is added when they carry none).
  static void Post(const std::string& script, FormFields fields, Use use,
                   std::function<void()> failed);

  // The failure told once: the script-error popup with a log line naming the
  // script, or the log line alone when an error popup shows already.
  static void Report(const std::string& script, const std::string& why);
};

}  // namespace game
