/*
 * Posts one reward's result to the backend and boils the reply down to a single bool, true only
 * when JSON arrived and its success field says so.
 */
#include "game/events/CityEventReward.h"

#include <optional>
#include <string>

#include "game/common/JsonReader.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
constexpr const char* kIdField = "i";
constexpr const char* kResultField = "r";
constexpr const char* kSuccessKey = "success";
}  // namespace

void CityEventReward::Save(int64_t id, int64_t result, std::function<void(bool)> callback) {
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kSaveScript,
      FormFields{{kIdField, std::to_string(id)}, {kResultField, std::to_string(result)}},
      [callback = std::move(callback)](const std::optional<Json>& json) {
        // A refused save answers "success" false: not saved.
        const bool ok = json && JsonReader::Bool(*json, kSuccessKey);
        // Requested before the callback runs, and only for a saved result; a failure still reaches
        // the callback, as false.
        if (ok) CurrencyManager::Refresh(true);
        if (callback) callback(ok);
      });
}

}  // namespace game
