/*
 * Posts one item grant to the backend and turns its reply into a plain yes or no for the caller.
 */
#include "game/items/Item.h"

#include <string>

#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {
constexpr const char* kItemField = "i";
constexpr const char* kSuccessKey = "success";
}  // namespace

void Item::Grant(int64_t itemId, const std::function<void(bool)>& callback) {
  WwwManager::DoPostJson(WwwManager::API_URL() + kGrantScript,
                         FormFields{{kItemField, std::to_string(itemId)}},
                         [callback](const std::optional<Json>& json) {
                           // A missing reply, or one without a true success, counts as not
                           // granted.
                           bool ok = json && JsonReader::Bool(*json, kSuccessKey);
                           if (callback) callback(ok);
                         });
}

}  // namespace game
