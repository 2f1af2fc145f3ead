#include "game/activities/ActivitiesContent.h"

#include <string>

#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "game/activities/EncounterPopupScript.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/HotelPopUpController.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/activities/QuestPopupScript.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/activities/RobbedPopupScript.h"
#include "game/activities/SightsManager.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/activities/pad/PadController.h"
#include "game/city/CityController.h"
#include "game/city/PassportNotifications.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
#include "game/city/WeatherScript.h"
#include "game/services/QzSupersonicManager.h"
#include "game/travel/GlobeScript.h"
#include "game/ui/PopupsManager.h"

namespace game {

namespace {

// The sight's card and its result, opened by name.
void RegisterSightPopups() {
  engine::SceneManager::Register(SouvenirPopupScript::kPopupName,
                                 [](engine::Scene&) { SouvenirPopupScript::BuildScene(); });
  engine::SceneManager::Register(PostSouvenirPopupScript::kPopupName,
                                 [](engine::Scene&) { PostSouvenirPopupScript::BuildScene(); });
  // What holds the city still while a first completion hands over to the
  // next sight's cinematic; the cinematic removes it.
  engine::Resources::Register(PostSouvenirPopupScript::kClickBlockResource, [] {
    engine::GameObject* block = engine::GameObject::Create("ClickBlock");
    block->AddComponent<engine::BoxCollider2D>()->size = {100, 100};
    return block;
  });
}

// The night places' popups and the robbery the city shows after a street
// night.
void RegisterLodgingPopups() {
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + HotelPopUpController::kPopupName,
      &HotelPopUpController::BuildScene);
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + SleepOnStreetController::kPopupName,
      &SleepOnStreetController::BuildScene);
  engine::SceneManager::Register(RobbedPopupScript::kPopupName,
                                 [](engine::Scene&) { RobbedPopupScript::BuildScene(); });
}

}  // namespace

void RegisterActivitiesContent() {
  RegisterSightPopups();
  RegisterLodgingPopups();
  GlobeScript::hooks().clearEncounter = [] {
    // Until one is played, the day period's encounter may wait in the next
    // city: it asks again (the server serves one a period at most).
    if (!EncountersManager::PlayedToday()) EncountersManager::QzDayTried() = false;
    EncountersManager::NextEncounter().reset();
  };
  CityController::Hooks& city = CityController::hooks();
  city.renderQuest = [](const Json& quest) {
    QuestManager* quests = QuestManager::Instance();
    if (quests) quests->RenderQuest(quest);
    return quests != nullptr;
  };
  city.renderSights = [](const Json& sights) {
    SightsManager* manager = SightsManager::Instance();
    if (manager) manager->RenderSights(sights);
    return manager != nullptr;
  };
  city.makeEncountersManager = [](int64_t cityId) { EncountersManager::Init(cityId); };

  PinPointManager::Hooks& places = PinPointManager::hooks();
  places.makeActivityManagers = [](int64_t cityId) {
    QuestManager::Init(cityId);
    SightsManager::Init(cityId);
  };
  places.activeQuestCharacter = []() -> engine::GameObject* {
    QuestManager* quests = QuestManager::Instance();
    return quests ? quests->ActivePinPoint.get() : nullptr;
  };
  places.showSights = [] {
    if (SightsManager* sights = SightsManager::Instance()) sights->ShowPinpoints();
  };

  PinPointScript::hooks().encounterWaiting = [] {
    return EncountersManager::NextEncounter().has_value();
  };
  PinPointScript::hooks().showEncounter = [] { EncountersManager::ShowEncounter(); };
  // Encounters: a new day period may bring one; the street question's
  // place opens it.
  WeatherScript::hooks().daybreak = [] { EncountersManager::Daybreak(); };
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + EncounterPopupScript::kPopupName,
      &EncounterPopupScript::BuildScene);
  SightPinPointScript::hooks().refreshSightsDayTime = [] {
    if (SightsManager* sights = SightsManager::Instance()) sights->RefreshDayTime();
  };
  PassportNotifications::hooks().announceCityStar = [] { ReceivedCityStar::Show(); };
  engine::Resources::Register(ReceivedCityStar::kTemplatePath, &ReceivedCityStar::Build);
  // Quests: the character's place and the HUD button open this popup.
  engine::Resources::Register(
      std::string(PopupsManager::kPrefabFolder) + QuestPopupScript::kPopupName,
      &QuestPopupScript::BuildScene);
  engine::SceneManager::Register(QuestPopupScript::kPopupName,
                                 [](engine::Scene&) { QuestPopupScript::BuildScene(); });
  engine::Resources::Register(QuestPinpointScript::kTemplatePath,
                              &QuestPinpointScript::BuildTemplate);
  QzSupersonicManager::hooks().paySleepOnStreet = [] {
    if (auto* sleep = SleepOnStreetController::Instance()) sleep->WatchedVideo();
  };

  // The Pad: the city caches it, the HUD's Pad button shows it.
  engine::SceneManager::Register(PadController::kPopupName,
                                 [](engine::Scene&) { PadController::BuildScene(); });
}

}  // namespace game
