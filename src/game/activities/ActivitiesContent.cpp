#include "game/activities/ActivitiesContent.h"

#include <string>

#include "engine/SceneManager.h"
#include "game/activities/EncountersManager.h"
#include "game/activities/PostSouvenirPopupScript.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPopupScript.h"
#include "game/activities/ReceivedCityStar.h"
#include "game/activities/SightsManager.h"
#include "game/activities/SleepOnStreetController.h"
#include "game/activities/SouvenirPopupScript.h"
#include "game/activities/pad/PadController.h"
#include "game/city/CityController.h"
#include "game/city/PassportNotifications.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/city/SightPinPointScript.h"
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
}

}  // namespace

void RegisterActivitiesContent() {
  RegisterSightPopups();
  GlobeScript::hooks().clearEncounter = [] { EncountersManager::NextEncounter().reset(); };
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
  QzSupersonicManager::hooks().paySleepOnStreet = [] {
    if (auto* sleep = SleepOnStreetController::Instance()) sleep->WatchedVideo();
  };

  // The Pad: the city caches it, the HUD's Pad button shows it.
  engine::SceneManager::Register(PadController::kPopupName,
                                 [](engine::Scene&) { PadController::BuildScene(); });
}

}  // namespace game
