/*
 * Wires the items area into the engine and into other parts of the game. Scene names and the
 * guitar's prefab path are tied to their builders, and hooks on the job call, currency, video and
 * souvenir classes are filled with small functions that call into the items. Those functions
 * capture no popup or controller; they look up the live one when called. Registration must
 * therefore run before a scene is opened by name or a hook is used.
 */
#include "game/items/ItemsContent.h"

#include <string>

#include "engine/ContentBundles.h"
#include "engine/SceneManager.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/city/CityScenes.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/Item.h"
#include "game/items/BackpackController.h"
#include "game/items/BackpackItemPopUp.h"
#include "game/items/BackpackUpgradeController.h"
#include "game/items/GuitarPinpointScript.h"
#include "game/items/GuitarPopupScript.h"
#include "game/items/LotteryTicketPopup.h"
#include "game/items/SouvenirItem.h"
#include "game/items/SouvenirStorePopup.h"
#include "game/items/StoreController.h"
#include "game/items/TouristCenterController.h"
#include "game/items/TouristCenterStorePopup.h"
#include "game/jobs/JobCallController.h"
#include "game/services/QzSupersonicManager.h"
#include "game/ui/PopupsManager.h"

namespace game {

void RegisterItemsContent() {
  engine::SceneManager::Register(BackpackController::kSceneName,
                                 [](engine::Scene&) { BackpackController::BuildScene(); });
  engine::SceneManager::Register(BackpackItemPopUp::kSceneName,
                                 [](engine::Scene&) { BackpackItemPopUp::BuildScene(); });
  // The lottery ticket registers its own scene, so its name and builder are not repeated here.
  LotteryTicketPopup::RegisterScene();
  engine::SceneManager::Register(SouvenirStorePopup::kSceneName,
                                 [](engine::Scene&) { SouvenirStorePopup::BuildScene(); });
  engine::SceneManager::Register(GuitarPopupScript::kSceneName,
                                 [](engine::Scene&) { GuitarPopupScript::BuildScene(); });
  // The city's guitar opens it from the popup stack's templates.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + GuitarPopupScript::kSceneName,
      &GuitarPopupScript::BuildTemplate);
  engine::SceneManager::Register(StoreController::kSceneName,
                                 [](engine::Scene&) { StoreController::BuildScene(); });
  engine::SceneManager::Register(TouristCenterController::kSceneName,
                                 [](engine::Scene&) { TouristCenterController::BuildScene(); });
  engine::SceneManager::Register(TouristCenterStorePopup::kSceneName,
                                 [](engine::Scene&) { TouristCenterStorePopup::BuildScene(); });
  // Each city's own center comes from its content bundle when a traveller
  // arrives.
  for (const CityScenes::Entry& city : CityScenes::All())
    engine::ContentBundles::RegisterScene(
        city.touristCenterScene, [city](engine::Scene&, const engine::ContentBundle&) {
          // The city entry is captured by value because this function is kept after the loop has
          // ended.
          TouristCenterController::BuildScene(city.touristCenterScene, city.sceneName, true);
        });
  // With no tourist center found there is nothing to hide, and the call does nothing.
  JobCallController::hooks().hideTouristCenter = [] {
    if (TouristCenterController* center = TouristCenterController::Find()) center->Hide();
  };
  CurrencyManager::hooks().showGuitar = [](const std::string& imageUrl, float progress) {
    GuitarPinpointScript::SetValuesNew(imageUrl, progress);
  };
  QzSupersonicManager::hooks().payGuitarTime = [] {
    // Instance is null unless the guitar popup is open, so the reward step runs only on an open
    // popup.
    if (auto* guitar = GuitarPopupScript::Instance()) guitar->Remove15MinDone();
  };
  // Puts the upgrade button on the host the souvenir popup passes; the next hook later looks for
  // the controller on its own host.
  SouvenirPopupScript::hooks().buildBackpackButton = [](engine::GameObject* host) {
    BackpackUpgradeController::Build(host);
  };
  SouvenirPopupScript::hooks().setBackpack =
      [](engine::GameObject* host, const std::string& imageUrl, bool hasNextBag,
         int64_t nextBackpackId, int32_t fill, int32_t capacity) {
        // A host without the upgrade controller is skipped, and the values passed for it are not
        // kept.
        if (auto* bag = host->GetComponent<BackpackUpgradeController>())
          bag->SetCurrentBackpack(imageUrl, hasNextBag, nextBackpackId, fill, capacity);
      };
  SouvenirItem::RegisterFlags();
  // The caller's callback is passed straight on, so the video manager learns the outcome of the
  // grant itself.
  QzSupersonicManager::hooks().grantItem =
      [](int64_t itemId, const std::function<void(bool)>& done) { Item::Grant(itemId, done); };
}

}  // namespace game
