#include "game/items/TouristCenterController.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/city/CityMusic.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/jobs/City.h"
#include "game/jobs/JobObjectScript.h"
#include "game/services/FirebaseManager.h"
#include "game/travel/ArrivingToCity.h"
#include "game/ui/AudioHandler.h"

namespace game {

TouristCenterController* TouristCenterController::Find() {
  return engine::FindObjectOfType<TouristCenterController>();
}

bool& TouristCenterController::FromArrivingScene() {
  return ArrivingToCity::TouristCenterFromArrivingScene();
}

void TouristCenterController::Awake() {
  arrivedFromTrip = FromArrivingScene();
  FromArrivingScene() = false;
  if (!arrivedFromTrip) return;
  Player::Data().CityCharacterImageUrl.reset();
  if (TrekvaleManager* manager = TrekvaleManager::Instance()) manager->isInsideTouristCenter = true;
}

void TouristCenterController::Start() { Open(); }

void TouristCenterController::Open() {
  if (CityName.empty()) CityName = Player::Data().currentCityName.value_or("");
  FirebaseManager::LogScreen(kScreen);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayTouristCenterEnterSound();
  for (auto& o : CityObjects)
    if (o) o->SetActive(false);
  if (JobCard) {
    JobCard->gameObject()->SetActive(false);
    engine::Ref<JobObjectScript> card = JobCard;
    City::GetTouristCenterJob(Player::Data().currentCityId, [card](const std::optional<Job>& job) {
      if (!card || !job) return;
      card->SetJob(*job);
      card->gameObject()->SetActive(true);
    });
  }
  if (!Container) return;
  Container->SetActive(true);
  Container->transform()->set_localScale({0.8f, 0.8f, 1});
  engine::Tweens::Scale(Container->transform(), {1, 1, 1}, kOpenSeconds)
      .SetEase(engine::Ease::OutBack);
}

void TouristCenterController::Hide() {
  FirebaseManager::LogScreen(kCityScreenPrefix + CityName);
  if (engine::GameObject* departures = engine::GameObject::Find(DepartureSystemScript::kObjectName))
    departures->SetActive(true);
  if (Container) Container->SetActive(false);
  for (auto& o : CityObjects)
    if (o) o->SetActive(true);
  if (CityMusic* music = CityMusic::Instance()) music->TuneUp();
}

}  // namespace game
