/*
 * Holds the places of the current city and decides which ones show by day and by night. Init
 * builds the registry and publishes it, and Start runs the first Refresh, a coroutine that spreads
 * its steps over several frames. Refresh asks for places by type through ShowPinpoint, and Place
 * picks the first fitting pin in shuffled order. TimeChanged clears the old phase and starts
 * Refresh again. The static calls go through Instance() and do nothing, or return null, when no
 * registry exists.
 */
#include "game/city/PinPointManager.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/city/ChestsManager.h"
#include "game/city/CityController.h"
#include "game/city/SouvenirStore.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/QzSupersonicManager.h"
#include "platform/CloudServices.h"

namespace game {

using engine::PlayerPrefs;

PinPointManager* PinPointManager::Instance() {
  return engine::InstanceSlot<PinPointManager>().get();
}

PinPointManager::Hooks& PinPointManager::hooks() {
  static Hooks h;
  return h;
}

PinPointManager* PinPointManager::Init(int64_t cityId, CurrencyManager* cm) {
  engine::GameObject* obj = engine::GameObject::Create(
      kObjectPrefix + std::to_string(cityId) + ", uid: " + PlayerPrefs::GetString(kUidPref) + ")");
  auto* registry = obj->AddComponent<PinPointManager>();
  registry->CollectPinpoints();
  if (cm)
    obj->transform()->SetParent(cm->transform(), false);
  else
    engine::Debug::LogWarning("The places' registry has no currency manager to live under.");
  // Published before the hooks below run, so the managers they create can already reach this
  // registry through Instance().
  engine::InstanceSlot<PinPointManager>() = registry;

  if (hooks().initJobs) hooks().initJobs(cityId);
  if (hooks().makeActivityManagers) hooks().makeActivityManagers(cityId);
  if (hooks().makeTicketsManager) hooks().makeTicketsManager(cityId);
  if (hooks().refreshAchievements) hooks().refreshAchievements();
  NotificationsManager::Init(true);
  return registry;
}

void PinPointManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void PinPointManager::Start() { StartCoroutine(Refresh()); }

void PinPointManager::CollectPinpoints() {
  PinPointsContainer = engine::GameObject::Find(kContainerName);
  // Cleared before the container is checked, so a city without one is left with an empty list
  // instead of the previous city's places.
  pinPoints.clear();
  if (!PinPointsContainer) {
    engine::Debug::LogError(std::string("The city has no \"") + kContainerName +
                            "\" container; it shows no places.");
    return;
  }
  for (PinPointScript* p : PinPointsContainer->GetComponentsInChildren<PinPointScript>(true))
    pinPoints.emplace_back(p);
}

void PinPointManager::ResetPinpoints() {
  if (PinPointManager* registry = Instance()) registry->CollectPinpoints();
}

void PinPointManager::PlaceSouvenirStore() {
  if (!PinPointsContainer) return;
  // The store is instantiated once and reused; later calls only attach it to the current container
  // and position it again.
  if (!SouvenirStorePinPoint) {
    const engine::Prefab store = engine::Resources::Load(kSouvenirStoreTemplate);
    if (!store) {
      engine::Debug::LogError(std::string("The souvenir store template is missing: ") +
                              kSouvenirStoreTemplate);
      return;
    }
    SouvenirStorePinPoint = engine::Instantiate(store);
  }
  engine::Transform* t = SouvenirStorePinPoint->transform();
  // The local scale is saved and put back after the change of parent, so the store keeps its
  // template's size.
  const engine::Vector3 scale = t->localScale();
  t->SetParent(PinPointsContainer->transform(), false);
  t->set_localPosition({CityController::SouvenirStoreX(), CityController::SouvenirStoreY(), 0});
  t->set_localScale(scale);
  // The list was gathered before the store hung under the container, so it is gathered again to
  // let Place find the store's pins.
  CollectPinpoints();
}

// Gives each pin a random key and sorts by key: A, B, C with keys 7, 2, 5 become B, C, A. Since
// Place and the getters take the first match, this is what varies the spot chosen among pins of
// one type.
void PinPointManager::Shuffle() {
  std::mt19937& random = engine::World::Current().random();
  std::vector<std::pair<uint32_t, engine::Ref<PinPointScript>>> keyed;
  keyed.reserve(pinPoints.size());
  for (auto& p : pinPoints) keyed.emplace_back(random(), p);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) pinPoints[i] = std::move(keyed[i].second);
}

PinPointScript* PinPointManager::ShowPinpoint(PinPointTypes type, int64_t objectId,
                                              int64_t objectExtra, bool show) {
  PinPointManager* registry = Instance();
  if (!registry) {
    engine::Debug::LogWarning("No places' registry to show a " + PinPointTypeName(type) + " on.");
    return nullptr;
  }
  return registry->Place(type, objectId, objectExtra, show);
}

// Null means that no pin matched. A pin that is found but may not show now is still returned, with
// its ObjectId already written.
PinPointScript* PinPointManager::Place(PinPointTypes type, int64_t objectId, int64_t objectExtra,
                                       bool show) {
  Shuffle();
  // These three types are matched by a free pin, one whose ObjectId is 0, and objectExtra is
  // ignored for them. For the other types an objectExtra of -1 accepts any pin, while 3 accepts
  // only a pin whose ObjectExtra is 3.
  const bool byFreeId = type == PinPointTypes::SINGLEQUESTION || type == PinPointTypes::JOB_QUIZ ||
                        type == PinPointTypes::JOB_GAME;
  PinPointScript* found = nullptr;
  for (auto& p : pinPoints) {
    if (!p || p->PinpointType != type) continue;
    if (byFreeId ? p->ObjectId == 0 : (objectExtra == -1 || p->ObjectExtra == objectExtra)) {
      found = p.get();
      break;
    }
  }
  if (!found) {
    engine::Debug::LogError(kNotFoundError + PinPointTypeName(type) +
                            " and extra = " + std::to_string(objectExtra));
    return nullptr;
  }
  // Written before the show and phase checks, so a question or job given a nonzero id holds its
  // pin even while it is not shown.
  found->ObjectId = objectId;
  if (!show) return found;
  const DayTime now = Player::Data().timeStatus;
  // A pin with a nightObject shows only at night, one without it only by day.
  const bool ofThePhase =
      (now == DayTime::Day && !found->nightObject) || (now == DayTime::Night && found->nightObject);
  if (!ofThePhase) return found;
  // A street question carries a chest key by chance while keys are still
  // missing and no encounter waits.
  if (type == PinPointTypes::SINGLEQUESTION && found->KeyObject) {
    // The draw is 0 to 99, so a chance of 30 succeeds for 0 to 29, 30 times in 100. It is made
    // only when the other conditions hold.
    std::uniform_int_distribution<int> percent(0, 99);
    const bool key =
        ChestsManager::Active() && ChestsManager::CurrentKeys() < ChestsManager::GoalKeys() &&
        !PinPointScript::EncounterWaiting() &&
        percent(engine::World::Current().random()) < ChestsManager::SingleQuestionChance();
    // Set on both outcomes, so a pin used again does not keep the key of an earlier question.
    found->KeyObject->SetActive(key);
  }
  found->Show();
  return found;
}

void PinPointManager::RefreshPinpoints() {
  if (PinPointManager* registry = Instance())
    registry->StartCoroutine(registry->Refresh());
  else
    engine::Debug::LogWarning("No places' registry to refresh.");
}

void PinPointManager::TimeChanged(DayTime dayOrNight) {
  PinPointManager* registry = Instance();
  if (!registry) return;
  for (auto& p : registry->pinPoints) {
    if (!p) continue;
    p->PopIn();
    // Frees the question pins, because Place accepts only those with id 0 and Refresh needs them
    // for the next day. Job pins keep their ids.
    if (p->PinpointType == PinPointTypes::SINGLEQUESTION) p->ObjectId = 0;
    if ((p->PinpointType == PinPointTypes::HOTEL ||
         p->PinpointType == PinPointTypes::SLEEP_ON_STREET) &&
        p->SleepingParticleSystem)
      p->SleepingParticleSystem->SetActive(dayOrNight == DayTime::Night);
  }
  registry->StartCoroutine(registry->Refresh());
}

namespace {

// Returns the first live pin in the current order that passes the test. Because that order is
// shuffled, the answer for a type with several pins can differ between calls.
template <class Pred>
PinPointScript* FirstOf(Pred pred) {
  PinPointManager* registry = PinPointManager::Instance();
  if (!registry) return nullptr;
  for (auto& p : registry->pinPoints)
    if (p && pred(*p)) return p.get();
  return nullptr;
}

engine::GameObject* QuestCharacter() {
  auto& character = PinPointManager::hooks().activeQuestCharacter;
  return character ? character() : nullptr;
}

void ShowStore() {
  PinPointManager::ShowPinpoint(SouvenirStore::StoreLocked() ? PinPointTypes::SOUVENIR_STORE_CLOSED
                                                             : PinPointTypes::SOUVENIR_STORE_OPEN);
}

}  // namespace

PinPointScript* PinPointManager::GetPinpoint(PinPointTypes type) {
  return FirstOf([type](const PinPointScript& p) { return p.PinpointType == type; });
}

PinPointScript* PinPointManager::GetPinpointOrder(PinPointTypes type, int64_t order) {
  return FirstOf([type, order](const PinPointScript& p) {
    return p.PinpointType == type && p.ObjectExtra == order;
  });
}

PinPointScript* PinPointManager::GetShownPinpoint(PinPointTypes type) {
  return FirstOf([type](PinPointScript& p) { return p.PinpointType == type && p.IsShown(); });
}

// Each step adds one to refreshStepsRun and then waits a frame, which makes six steps by day and
// four by night. The phase is read after the first wait.
engine::Routine PinPointManager::Refresh() {
  // 1. The souvenir store of a city that has one, then the shuffle.
  if (CityController::SouvenirStoreEnabled()) PlaceSouvenirStore();
  Shuffle();
  ++refreshStepsRun;
  co_await engine::NextFrame{};

  // 2. The places of the phase.
  const bool day = Player::Data().timeStatus == DayTime::Day;
  if (!day) {
    ShowPinpoint(PinPointTypes::SLEEP_ON_STREET);
    ShowPinpoint(PinPointTypes::HOTEL);
    // The unlock pref is written before ShowStore chooses between the open and the closed store.
    if (CurrencyManager::TrekvaleDay() >= kSouvenirStoreUnlockDay)
      PlayerPrefs::SetInt(kSouvenirStoreUnlockedPref, 1);
    ShowStore();
    // An unset pref counts as available, so only a stored 0 or a missing rewarded video closes the
    // cinema.
    const bool film = PlayerPrefs::GetInt(kMoviesFilmAvailablePref, 1) != 0 &&
                      QzSupersonicManager::IsDefaultRewardedVideoAvailable();
    const PinPointTypes fold = film ? PinPointTypes::MOVIES_CLOSED : PinPointTypes::MOVIES_OPEN;
    // The opposite cinema pin is popped in first, so an earlier refresh in the same night cannot
    // leave both showing. With a film, MOVIES_CLOSED goes and MOVIES_OPEN shows.
    for (auto& p : pinPoints)
      if (p && p->PinpointType == fold) p->PopIn();
    ShowPinpoint(film ? PinPointTypes::MOVIES_OPEN : PinPointTypes::MOVIES_CLOSED);
    ++refreshStepsRun;
    co_await engine::NextFrame{};

    // 6. The quest character sleeps.
    if (engine::GameObject* character = QuestCharacter())
      if (auto* pin = character->GetComponentInChildren<PinPointScript>(true)) pin->PopIn();
    ++refreshStepsRun;
    co_await engine::NextFrame{};
  } else {
    ShowPinpoint(PinPointTypes::TOURIST_CENTER);
    ShowPinpoint(PinPointTypes::TRAVEL_CENTER);
    const int diplomaDay = FirebaseManager::GetRemoteConfigValue(kCityDiplomaDaySetting);
    // A setting of -1 turns the diploma off, and 5 allows it from day 5 on. The event is logged
    // before the second setting is read, so it is sent even where the diploma itself is not
    // available.
    if (diplomaDay != -1 && CurrencyManager::TrekvaleDay() >= diplomaDay) {
      platform::CloudServices::Current().LogEvent(kCityDiplomaDayPassedEvent);
      if (FirebaseManager::IsRemoteSettingEnabled(kCityDiplomaAvailableSetting))
        ShowPinpoint(PinPointTypes::CITY_DIPLOMA);
    }
    ShowPinpoint(PinPointTypes::GUITAR);
    ++refreshStepsRun;
    co_await engine::NextFrame{};

    // 3. Street questions.
    ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
    // The call above wrote id 1 on its pin, so this second question has to land on another free
    // one.
    if (PlayerPrefs::GetInt(kAnsweredSingleQuestionPref, 0) != 0)
      ShowPinpoint(PinPointTypes::SINGLEQUESTION, 1);
    ++refreshStepsRun;
    co_await engine::NextFrame{};

    // 4. The quest character.
    if (engine::GameObject* character = QuestCharacter())
      if (auto* pin = character->GetComponentInChildren<PinPointScript>(true)) pin->Show();
    ++refreshStepsRun;
    co_await engine::NextFrame{};

    // 5. Sights, held jobs, and the store under time-based energy.
    if (hooks().showSights) hooks().showSights();
    if (hooks().showJobs) hooks().showJobs();
    // By day the store depends on this setting; the night branch shows it regardless.
    if (FirebaseManager::IsRemoteSettingEnabled(kTimeBasedEnergySetting)) ShowStore();
    ++refreshStepsRun;
    co_await engine::NextFrame{};
  }

  // 7.
  PinPointsTime = Player::Data().timeStatus;
  // PinPointsTime has just been set as the last step, so it names a phase only after the places
  // have been handled.
  ++refreshStepsRun;
  co_await engine::NextFrame{};
}

}  // namespace game
