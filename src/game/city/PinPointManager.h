#pragma once
// The registry of the city's places: it binds backend objects to them and
// refreshes, step by step, which of them show by day and by night.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/city/PinPointScript.h"
#include "game/common/Player.h"

namespace game {

class CurrencyManager;

class PinPointManager : public engine::Behaviour {
 public:
  static constexpr const char* kContainerName = "PinPoints";
  static constexpr const char* kObjectPrefix = "PinPointManager (cityId: ";
  static constexpr const char* kUidPref = "uid";
  static constexpr const char* kNotFoundError = "Could not find pinpoint of type ";
  static constexpr const char* kSouvenirStoreUnlockedPref = "SOUVENIR_STORE_CLOSED_UNLOCKED";
  static constexpr int64_t kSouvenirStoreUnlockDay = 3;
  static constexpr const char* kMoviesFilmAvailablePref = "MOVIES_FILM_AVAILABLE";
  static constexpr const char* kCityDiplomaDaySetting = "city_diploma_day";
  static constexpr const char* kCityDiplomaAvailableSetting = "city_diploma_available";
  static constexpr const char* kCityDiplomaDayPassedEvent = "city_diploma_day_passed";
  static constexpr const char* kAnsweredSingleQuestionPref = "ANSWERED_SINGLE_QUESTION";
  static constexpr const char* kTimeBasedEnergySetting = "time_based_energy";
  static constexpr int kRefreshSteps = 7;
  // The store's two places, made once for a city that has a store.
  static constexpr const char* kSouvenirStoreTemplate =
      "GlobalResources/SouvenirStore/SouvenirStorePinPoint";

  // Day or night as the last finished refresh left the places.
  DayTime PinPointsTime = DayTime::Day;
  engine::Ref<engine::GameObject> PinPointsContainer;
  engine::Ref<engine::GameObject> SouvenirStorePinPoint;
  // Every place under the container, inactive ones too; shuffled by each
  // refresh and each placement.
  std::vector<engine::Ref<PinPointScript>> pinPoints;
  // Refresh steps run so far, for the ones who wait on them.
  int refreshStepsRun = 0;

  // The current city's registry, or null.
  static PinPointManager* Instance();
  // The managers of the areas whose places this registry shows, filled in
  // by those areas; without the jobs area the city has no held jobs.
  struct Hooks {
    // Makes the city's held-jobs registry.
    std::function<void(int64_t cityId)> initJobs;
    // Shows the held jobs' places.
    std::function<void()> showJobs;
    // The quest and sights managers of the city.
    std::function<void(int64_t cityId)> makeActivityManagers;
    std::function<void(int64_t cityId)> makeTicketsManager;
    std::function<void()> refreshAchievements;
    // The character of the active quest, or null.
    std::function<engine::GameObject*()> activeQuestCharacter;
    // Shows the sight places that are not locked.
    std::function<void()> showSights;
  };
  static Hooks& hooks();
  // Creates the registry of the city and the city's managers.
  static PinPointManager* Init(int64_t cityId, CurrencyManager* cm);

  // Binds the object to a matching place and shows it when the place
  // belongs to the current day or night; null when none matches.
  static PinPointScript* ShowPinpoint(PinPointTypes type, int64_t objectId = 0,
                                      int64_t objectExtra = -1, bool show = true);
  static void RefreshPinpoints();
  // Day or night has turned: every place folds away, then a refresh.
  static void TimeChanged(DayTime dayOrNight);
  static void ResetPinpoints();

  // The first place of the type in the current order.
  static PinPointScript* GetPinpoint(PinPointTypes type);
  // The first place of the type with that extra value.
  static PinPointScript* GetPinpointOrder(PinPointTypes type, int64_t order);
  // The first place of the type that shows.
  static PinPointScript* GetShownPinpoint(PinPointTypes type);

  void Start() override;
  void OnDestroy() override;

 private:
  void CollectPinpoints();
  // Puts the city's souvenir store where the city data says it stands.
  void PlaceSouvenirStore();
  void Shuffle();
  PinPointScript* Place(PinPointTypes type, int64_t objectId, int64_t objectExtra, bool show);
  engine::Routine Refresh();
};

}  // namespace game
