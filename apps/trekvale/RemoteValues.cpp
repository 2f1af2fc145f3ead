#include "RemoteValues.h"

#include <algorithm>
#include <cctype>

#include "game/common/BoosterTypes.h"
#include "game/services/FirebaseManager.h"
#include "platform/CloudServicesStandIn.h"

namespace trekvale {

std::optional<RemoteValue> ParseRemoteValue(const std::string& text, std::string* error) {
  // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". The checks below run in
  // this order because the white space scan needs a real position for its end.
  const size_t eq = text.find('=');
  std::string why;
  if (eq == std::string::npos)
    why = "\"" + text + "\" is not key=value";
  else if (eq == 0)
    why = "\"" + text + "\" has no key before the =";
  else if (std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(eq),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); }))
    why = "the key of \"" + text + "\" holds white space";
  if (!why.empty()) {
    if (error) *error = why;
    return std::nullopt;
  }
  return RemoteValue{text.substr(0, eq), text.substr(eq + 1)};
}

std::vector<RemoteValue> ProgramRemoteValues() {
  using game::BoosterTypes;
  using game::FirebaseManager;
  // Starts from the game's own unlock days and overwrites just three entries. The whole table goes
  // out as one JSON string under a single key, so the other boosters' days must be in it too.
  auto unlocks = FirebaseManager::DefaultBoosterUnlocks();
  for (const char* type :
       {BoosterTypes::Booster5050, BoosterTypes::BoosterFreeze, BoosterTypes::BoosterBullseye})
    unlocks[std::string(type) + "_day"] = 1;
  return {{FirebaseManager::kBoosterUnlocks, unlocks.dump()},
          {FirebaseManager::kCityDiplomaDay, "1"}};
}

std::vector<RemoteValue> AutoplayRemoteValues() {
  return {{game::FirebaseManager::kTrekvalePassMinDay, "1"}};
}

void SetRemoteValues(const std::vector<RemoteValue>& values) {
  auto& held = platform::CloudServicesStandIn::Current().remoteValues;
  for (const RemoteValue& value : values) {
    // The search covers values added earlier in this same loop: a=1, b=3, a=4 leaves a=4 and b=3,
    // with no key twice.
    auto it = std::find_if(held.begin(), held.end(),
                           [&](const RemoteValue& e) { return e.first == value.first; });
    if (it == held.end())
      held.push_back(value);
    else
      it->second = value.second;
  }
}

}  // namespace trekvale
