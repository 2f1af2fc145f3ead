/*
 * Runs the visit to a tourist center, from its set-up through opening to the way back to the city.
 * Awake prepares the back button and takes the arrival flag, then Start fixes the current city and
 * calls Open, whose routine hides the city's objects, shows the container and asks for the job.
 * Hide undoes this with the references that opening kept, so departureSystem and cityMusic must
 * survive in between. Start cities get their stored tutorial progress reset, while an arrival in
 * another city asks the backend for the guide's texts. Replies come later, so their callbacks
 * first check that their target still exists.
 */
#include "game/items/TouristCenterController.h"

#include <algorithm>
#include <random>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityMusic.h"
#include "game/city/DepartureSystemScript.h"
#include "game/common/InbetweenOnboardingFlags.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsJobPrefab.h"
#include "game/jobs/JobObjectScript.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/travel/ArrivingToCity.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/MouseDownTint.h"
#include "game/ui/TutorialScript.h"

namespace game {

TouristCenterController* TouristCenterController::Find() {
  return engine::FindObjectOfType<TouristCenterController>();
}

// Returns a reference to the flag that ArrivingToCity holds, so assigning to the result changes
// what both sides see.
bool& TouristCenterController::FromArrivingScene() {
  return ArrivingToCity::TouristCenterFromArrivingScene();
}

// With the list {6, 34}, 34 gives true and 7 gives false.
bool TouristCenterController::StartCity(int64_t id) {
  return std::find(std::begin(kStartCities), std::end(kStartCities), id) != std::end(kStartCities);
}

void TouristCenterController::Awake() {
  // Kept from here on, so that hide can show the same menu again; if none was found the entry is
  // empty and ShowCityObjects skips it.
  CityObjects = {engine::Ref<engine::GameObject>(engine::GameObject::Find(kCityMenuObject))};
  AddBackButtonTint();
  CityController::CurrentCountryCode() = countryCode;
  Player::Data().isLoadingNewSceneASync = false;
  if (StartCity(cityId)) {
    if (NewsPaperButton) NewsPaperButton->SetActive(false);
    ResetStartCityTutorial();
  }
  // Read before the flag is cleared below; arrivedFromTrip keeps the answer for the rest of the
  // visit.
  arrivedFromTrip = FromArrivingScene();
  if (arrivedFromTrip) {
    Player::Data().CityCharacterImageUrl.reset();
    InbetweenOnboardingFlags::FromTravel() = true;
    if (TrekvaleManager* manager = TrekvaleManager::Instance())
      manager->isInsideTouristCenter = true;
    if (!StartCity(cityId) && FindTutorial()) AskIntro(true);
  }
  // Cleared for every visit, so the open that Start runs does not ask for the intro a second time.
  FromArrivingScene() = false;
}

void TouristCenterController::Start() {
  // The player's current city replaces the id from the layout, which Awake has already used. Start
  // cities are left out of the next line because open starts their tutorial routine itself.
  cityId = Player::Data().currentCityId;
  if (!StartCity(cityId) && Tutorial) StartCoroutine(slowEnableTutorial());
  // Loaded as a scene of its own, the center opens as it comes.
  Open();
}

// The back button is a holder with a child of the same name. The first match in the hierarchy,
// inactive ones included, is taken as the holder, and the tint goes on its direct child. Without
// such a child, or with a tint already there, nothing is added.
void TouristCenterController::AddBackButtonTint() {
  engine::GameObject* outer = nullptr;
  for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == kBackButtonObject) {
      outer = t->gameObject();
      break;
    }
  if (!outer) return;
  engine::GameObject* button = nullptr;
  for (engine::Transform* t : outer->transform()->children())
    if (t->gameObject()->name() == kBackButtonObject) button = t->gameObject();
  if (!button || button->GetComponent<MouseDownTint>()) return;
  engine::GameObject* tinter = engine::GameObject::Create(kTinterObject, button->transform());
  tinter->SetActive(false);
  tinter->transform()->set_localPosition({0, 0, -0.01f});
  tinter->transform()->set_localScale({1, 1, 1});
  // The tinter shows the button's own sprite in grey, about 0.59 per channel, just in front of it.
  // It stays inactive until MouseDownTint uses it.
  if (auto* sprite = button->GetComponent<engine::SpriteRenderer>()) {
    auto* tint = tinter->AddComponent<engine::SpriteRenderer>();
    tint->sprite = sprite->sprite;
    tint->set_color({kTintGrey, kTintGrey, kTintGrey, 1});
  }
  button->AddComponent<MouseDownTint>()->ObjectToActivate = tinter;
}

// With the quiz unlocked the part becomes 1, whatever it was. Otherwise a part above 1 falls back
// to 0, and 0 or 1 stays: a stored 3 becomes 1 when unlocked and 0 when not.
void TouristCenterController::ResetStartCityTutorial() {
  if (engine::PlayerPrefs::GetInt(JobNewsJobPrefab::kQuizUnlockedPref, 0) != 0)
    engine::PlayerPrefs::SetInt(kTutorialPartPref, 1);
  else if (engine::PlayerPrefs::GetInt(kTutorialPartPref, 0) > 1)
    engine::PlayerPrefs::SetInt(kTutorialPartPref, 0);
  engine::PlayerPrefs::Save();
}

TutorialScript* TouristCenterController::FindTutorial() {
  // The search includes inactive children, because the scene builds the runner switched off. The
  // result is kept, and it can still be null.
  if (!Tutorial) Tutorial = gameObject()->GetComponentInChildren<TutorialScript>(true);
  return Tutorial.get();
}

void TouristCenterController::AskIntro(bool withCharacter) {
  introAsked = true;
  engine::Ref<TouristCenterController> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kIntroScript,
                         FormFields{{"c", std::to_string(cityId)}},
                         [self, withCharacter](const std::optional<Json>& reply) {
                           if (self) self->ShowIntro(reply, withCharacter);
                         });
}

void TouristCenterController::ShowIntro(const std::optional<Json>& reply, bool withCharacter) {
  // No reply at all was told by the request client.
  if (!reply) return;
  const Json* data = reply->is_object() ? JsonReader::Array(*reply, "data") : nullptr;
  std::vector<std::string> texts;
  bool usable = data && JsonReader::Bool(*reply, "success");
  // The list counts as a whole: one entry that is not a string rejects all of it, even if texts
  // before it were already collected. An empty list passes.
  if (usable)
    for (const Json& text : *data) {
      if (!text.is_string()) usable = false;
      if (usable) texts.push_back(text.get<std::string>());
    }
  if (!usable) {
    WwwManager::ReportUnusableReply(kIntroScript,
                                    "no success, or data that is no list of texts; the guide "
                                    "says nothing");
    return;
  }
  TutorialScript* tutorial = FindTutorial();
  if (!tutorial) return;
  std::string character;
  if (withCharacter) {
    // Set only after the checks above, right before the speech it is meant for, so a rejected
    // reply does not leave it set.
    CharacterSpeech::NextWithoutImage() = true;
    character = JsonReader::String(*reply, kCharacterNameKey);
  }
  // Both ends of the draw are included, so it gives 0 to 9999. The number follows the city id
  // without separator or padding: city 12 and draw 345 give TC_INTRO_12345.
  std::uniform_int_distribution<int> draw(0, kIntroKeyDrawTop);
  const std::string key = kIntroKeyPrefix + std::to_string(cityId) +
                          std::to_string(draw(engine::World::Current().random()));
  tutorial->ShowTexts(
      key, texts, [] {}, character, {}, 0.5f, 0.5f, true);
}

// The runner is switched on at once; only the newspaper button waits the 3 seconds.
engine::Routine TouristCenterController::slowEnableTutorial() {
  if (Tutorial) Tutorial->gameObject()->SetActive(true);
  co_await Yielders::Get(kTutorialDelaySeconds);
  if (NewsPaperButton) NewsPaperButton->SetActive(true);
}

void TouristCenterController::ShowCityObjects(bool show) {
  for (auto& o : CityObjects)
    if (o) o->SetActive(show);
}

void TouristCenterController::Open() {
  FirebaseManager::LogScreen(kScreenPrefix + CityName);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayTouristCenterEnterSound();
  StartCoroutine(open());
}

engine::Routine TouristCenterController::open() {
  // The reference is kept because hide uses it to switch the same object on again.
  if (auto* departures = engine::FindObjectOfType<DepartureSystemScript>()) {
    departureSystem = departures;
    departures->gameObject()->SetActive(false);
  }
  ShowCityObjects(false);
  if (Container) {
    Container->SetActive(true);
    // The container starts at 0.8 of its size, and OutBack carries it slightly past full size
    // before it settles at 1.
    Container->transform()->set_localScale({0.8f, 0.8f, 1});
    engine::Tweens::Scale(Container->transform(), {1, 1, 1}, kOpenSeconds)
        .SetEase(engine::Ease::OutBack);
  }
  if (JobCard) {
    // Hidden before the request, so a job from an earlier opening does not show while the new one
    // is fetched. Without a job in the reply the card stays hidden.
    JobCard->gameObject()->SetActive(false);
    engine::Ref<JobObjectScript> card = JobCard;
    City::GetTouristCenterJob(Player::Data().currentCityId, [card](const std::optional<Job>& job) {
      if (!card || !job) return;
      card->SetJob(*job);
      card->gameObject()->SetActive(true);
    });
  }
  FirebaseManager::LogScreen(kScreenPrefix + CityName);
  CityController::CurrentCountryCode() = countryCode;
  Player::Data().isLoadingNewSceneASync = false;
  if (StartCity(cityId)) {
    if (NewsPaperButton) NewsPaperButton->SetActive(false);
    ResetStartCityTutorial();
  } else if (FromArrivingScene() && FindTutorial()) {
    AskIntro(false);
  }
  FromArrivingScene() = false;
  if (Tutorial && StartCity(cityId)) StartCoroutine(slowEnableTutorial());
  if (auto* music = engine::FindObjectOfType<CityMusic>()) {
    music->Silence();
    if (music->NoiceSource) music->NoiceSource->Stop();
    // The slot is given up while the center is open; cityMusic keeps the object so that hide can
    // register it again.
    engine::ReleaseInstanceSlot(music);
    cityMusic = music;
  }
  // Nothing follows the wait, but a co_await is also what makes this function a coroutine.
  co_await Yielders::Get(kRoutineSeconds);
}

void TouristCenterController::Hide() {
  FirebaseManager::LogScreen(kCityScreenPrefix + CityName);
  StartCoroutine(hide());
}

engine::Routine TouristCenterController::hide() {
  if (departureSystem) departureSystem->gameObject()->SetActive(true);
  if (Container) Container->SetActive(false);
  ShowCityObjects(true);
  // Falls back to a search when open found no music to keep; if that finds none either, the music
  // is left alone.
  CityMusic* music = cityMusic ? cityMusic.get() : engine::FindObjectOfType<CityMusic>();
  if (music) {
    music->TuneUp();
    if (music->NoiceSource) music->NoiceSource->Play();
    engine::InstanceSlot<CityMusic>() = music;
  }
  co_await Yielders::Get(kRoutineSeconds);
}

}  // namespace game
