/*
 * Connects the travel code to the city, the pins, the city scene and the ad gate by filling their
 * hook slots, then registers the scenes and templates that travel opens by name. The hooks look up
 * the ticket manager and the HUD ticket each time they run instead of keeping a pointer, so they
 * can be installed before either exists and answer false or null until then.
 */
#include "game/travel/TravelContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/SceneKit.h"
#include "game/economy/CurrencyAdGate.h"
#include "game/travel/DeparturePurchasePrioScript.h"
#include "game/travel/DepartureReadyPopupScript.h"
#include "game/travel/DepartureTicket.h"
#include "game/travel/GlobeScene.h"
#include "game/travel/GlobeScript.h"
#include "game/travel/TimelineController.h"
#include "game/travel/TravelCenterContent.h"
#include "game/travel/TravelCenterTabbedContent.h"
#include "game/travel/TravelPadScript.h"
#include "game/travel/TravelTicketsManager.h"
#include "game/travel/UnlockCityPopup.h"
#include "game/ui/PopupsManager.h"

namespace game {
namespace {

// The travel pad: a template for the city's travel place, a popup scene
// for the results that open it.
void RegisterTravelPad() {
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + TravelPadScript::kPopupName,
      &TravelPadScript::BuildTemplate);
  engine::SceneManager::Register(TravelPadScript::kPopupName,
                                 [](engine::Scene&) { TravelPadScript::BuildTemplate(); });
}

}  // namespace

void RegisterTravelContent() {
  CityController::Hooks& city = CityController::hooks();
  // The result tells whether a ticket manager was there to take the ticket, not whether anything
  // was drawn.
  city.renderTicket = [](const Json& ticket) {
    TravelTicketsManager* tickets = TravelTicketsManager::Instance();
    if (tickets) tickets->RenderTicket(ticket, /*renderTicket=*/true);
    return tickets != nullptr;
  };
  // The pointer leads into the manager's own ActiveTravelWay, so a caller should use it at once
  // and not keep it; null stands for no manager or no active ticket.
  city.heldTicket = []() -> const TravelWay* {
    TravelTicketsManager* tickets = TravelTicketsManager::Instance();
    return tickets && tickets->ActiveTravelWay ? &*tickets->ActiveTravelWay : nullptr;
  };
  PinPointManager::hooks().makeTicketsManager = [](int64_t cityId) {
    TravelTicketsManager::Init(cityId);
  };
  // False means no ticket is held and nothing was opened, which leaves the tap to the caller. With
  // a ticket, a ready departure opens the travel popup and one still waiting opens the purchase
  // popup.
  PinPointScript::hooks().openHeldTicket = [] {
    DepartureTicket* hud = DepartureTicket::Instance();
    if (!hud || !hud->TravelWay) return false;
    if (hud->TravelWay->IsReady())
      hud->ShowTravelPopup();
    else
      hud->ShowPurchasePrio(false);
    return true;
  };
  CityScene::hooks().buildDepartureTicket = [](engine::Transform* hud) {
    DepartureTicket::Build(hud);
  };
  CurrencyAdGate::hooks().travelling = [] { return GlobeScript::Travelling(); };
  engine::SceneManager::Register(GlobeScript::kSceneName,
                                 [](engine::Scene&) { GlobeScene::Build(); });
  // A resource builder hands back the object it made, unlike the scene builders here, which return
  // nothing.
  engine::Resources::Register(GlobeScript::kTimeglassPath, [] {
    engine::GameObject* glass = engine::GameObject::Create("PurchaseLoadingTimeglass");
    scene::Sprite(glass, "LoadingTimeglass");
    return glass;
  });
  engine::SceneManager::Register(DepartureReadyPopupScript::kPopupName,
                                 [](engine::Scene&) { DepartureReadyPopupScript::BuildScene(); });
  engine::SceneManager::Register(DeparturePurchasePrioScript::kPopupName,
                                 [](engine::Scene&) { DeparturePurchasePrioScript::BuildScene(); });
  RegisterTravelPad();
  RegisterTravelCenterContent();
  RegisterTravelCenterTabbedContent();
  engine::SceneManager::Register(UnlockCityPopup::kPopupName,
                                 [](engine::Scene&) { UnlockCityPopup::BuildScene(); });
  // Registered as a template only, without a scene of the same name.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + TimelineController::kPopupName,
      &TimelineController::BuildTemplate);
}

}  // namespace game
