/*
 * Connects the request client to the rest of the game: registers the popup's template builder
 * under its resource path and gives the manager its two posting functions.
 */
#include "game/net/NetContent.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/SceneManager.h"
#include "game/common/TrekvaleManager.h"
#include "game/net/FormFields.h"
#include "game/net/SimplePopupHandler.h"
#include "game/net/WwwManager.h"

namespace game {

void RegisterNetContent() {
  engine::Resources::Register(SimplePopupHandler::kTemplatePath,
                              &SimplePopupHandler::BuildTemplate);
  // Has to be a reference; assigning to a copy would leave the manager's hooks unset.
  TrekvaleManager::Hooks& manager = TrekvaleManager::hooks();
  // Posts an empty form and moves the reply handler on to the request.
  manager.postActivity = [](std::function<void(const std::optional<Json>&)> reply) {
    WwwManager::DoPostJson(WwwManager::API_URL() + TrekvaleManager::kActivityScript, FormFields{},
                           std::move(reply));
  };
  // Sends the label as the only field and passes no reply handler.
  manager.postReferrer = [](const std::string& label) {
    FormFields fields;
    fields.Set("ref", label);
    WwwManager::DoPost(WwwManager::API_URL() + TrekvaleManager::kReferrerScript, fields);
  };
}

}  // namespace game
