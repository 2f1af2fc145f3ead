#pragma once
// "SouvenirPopup": a sight's card, loaded by the "souvenir_id" parameter,
// with its tickets and energy and the start button that begins its quiz.
// It tells why a sight cannot be played: jobs, the backend's lock, energy
// or a full backpack.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/city/SightSeeingPinPoint.h"
#include "game/common/JsonReader.h"

namespace game {

class AlphaScript;
class AsyncImageScript;
class EnergyUpgradeController;
class EnergyWeatherSymbols;

class SouvenirPopupScript : public engine::Behaviour, public SightPopupState {
 public:
  static constexpr const char* kPopupName = "SouvenirPopup";
  static constexpr const char* kQuizScene = "Question";
  static constexpr const char* kMenuBackpackPref = "MENU_BACKPACK";
  static constexpr const char* kJobUnlocksEnabled = "job_sight_unlocks_enabled";
  static constexpr const char* kJobUnlocks = "sight_job_unlocks";
  static constexpr const char* kDefaultJobUnlocks = "0;5;10";
  static constexpr const char* kFailedStartLog = "The sight did not start; its energy is back: ";
  static constexpr const char* kView = "VIEW";
  static constexpr const char* kPlay = "PLAY";
  static constexpr const char* kLocked = "LOCKED";
  // Texts, by term key.
  static constexpr const char* kJobsLockedTerm = "SOUVENIR_JOBS_LOCKED";
  static constexpr const char* kNoEnergyNoItemTerm = "Souvenirs/SOUVENIR_NO_ENERGY_NO_ITEM";
  static constexpr const char* kNoEnergyHasItemTerm = "Souvenirs/SOUVENIR_NO_ENERGY_HAS_ITEM";
  static constexpr const char* kBackpackFullTerm = "Souvenirs/SOUVENIR_BACKPACK_FULL";
  static constexpr const char* kBackpackFullLargestTerm =
      "Souvenirs/SOUVENIR_BACKPACK_FULL_LARGEST_BACKPACK";
  static constexpr const char* kUnlockDayTerm = "Common texts/COMMON_UNLOCK_DAY";
  static constexpr const char* kJobsLockedDescTerm = "SOUVENIR_JOBS_LOCKED_DESC";
  static constexpr const char* kTutorialPrefix = "SOUVENIR_";
  static constexpr const char* kTutorialSuffix = "_TUTORIAL";
  static constexpr const char* kLockedTutorialSuffix = "_LOCKED_TUTORIAL";
  static constexpr const char* kLockedTutorialPartSuffix = "_LOCKED_TUTORIAL_PART";
  static constexpr float kJobsBarWidth = 2.18f;
  static constexpr float kJobsBarHeight = 0.17f;
  static constexpr float kTutorialDelaySeconds = 1;
  static constexpr float kPhotoDelaySeconds = 0.44f;
  static constexpr float kFadeInSeconds = 1;
  static constexpr float kDimPhotoAlpha = 0.2f;
  static constexpr int kWeatherCheckFrames = 60;
  static constexpr float kCurrencyPollSeconds = 0.25f;

  // The bag button belongs to the items area, which makes it on the card's
  // host object and shows the bag on it.
  struct Hooks {
    std::function<void(engine::GameObject* host)> buildBackpackButton;
    std::function<void(engine::GameObject* host, const std::string& imageUrl, bool hasNextBag,
                       int64_t nextBackpackId, int32_t fill, int32_t capacity)>
        setBackpack;
  };
  static Hooks& hooks();

  // A quiz booster the card shows: its buy button, or when it unlocks, and
  // how many he owns.
  struct BoosterView {
    engine::Ref<engine::GameObject> Button;
    engine::Ref<engine::GameObject> UnlockContainer;
    engine::Ref<engine::TextLabel> UnlockText;
    engine::Ref<engine::GameObject> AmountContainer;
    engine::Ref<engine::TextLabel> AmountText;
    engine::Ref<engine::GameObject> PlusContainer;
  };

  int64_t SouvenirId = 0;
  int64_t JobId = 0;
  std::string SceneName;
  std::string SouvenirViewType;
  Json results;
  int souvenirOrder = 0;
  int64_t ticketsPrice = 0;
  int64_t EnergyCost = 0;
  float weatherEnergyFactor = 1;
  float EnergyCostWithFactor = 0;
  int64_t ItemBackpackSize = 0;
  std::string description;
  bool allowPlay = true;

  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::TextLabel> SouvenirTitle;
  engine::Ref<engine::TextLabel> SouvenirDescription;
  engine::Ref<engine::TextLabel> SouvenirImageDescription;
  engine::Ref<engine::GameObject> SouvenirContainer;
  engine::Ref<engine::GameObject> SouvenirLockedContainer;
  engine::Ref<engine::TextLabel> EnergyCostText;
  engine::Ref<engine::GameObject> SouvenirTicketPriceContainer;
  engine::Ref<engine::TextLabel> SouvenirTicketPriceText;
  engine::Ref<engine::GameObject> LockedJobsContainer;
  engine::Ref<engine::TextLabel> LockedJobsText;
  engine::Ref<engine::SpriteRenderer> LockedJobsBar;
  engine::Ref<engine::TextLabel> LockedJobsBarText;
  engine::Ref<engine::GameObject> IntroFinger;
  engine::Ref<AsyncImageScript> SouvenirPhoto;
  engine::Ref<AlphaScript> SouvenirPhotoAlpha;
  engine::Ref<engine::GameObject> PhotoLoadingObject;
  engine::Ref<AsyncImageScript> SouvenirItemEnabled;
  engine::Ref<engine::GameObject> SouvenirItemEnabledTick;
  engine::Ref<EnergyWeatherSymbols> EnergySymbols;
  engine::Ref<AlphaScript> AlphaItemsScript;
  BoosterView Booster5050;
  BoosterView BoosterFreeze;
  BoosterView BoosterBullseye;
  engine::Ref<engine::GameObject> LockIcon;
  engine::Ref<engine::GameObject> StartButtonContainer;
  engine::Ref<engine::GameObject> StartButton;
  // Offers a bigger bag when the souvenir does not fit.
  engine::Ref<engine::GameObject> BuyBackpackButton;
  // Drinks or offers an energy item when energy is short.
  engine::Ref<EnergyUpgradeController> EnergyUpgradeButton;

  // The sight was started, or the card failed: the popup is leaving.
  void Play();
  // The popup is on top again: the start button acts again, and what was
  // bought or used meanwhile shows.
  void RefreshPopup();
  void Buy5050();
  void BuyFreeze();
  void BuyBullseye();
  void LayoutButtons();

  bool IsUnlocked() const;
  int UnlockedReq() const;
  float UnlockedFactor() const;
  // "-" and the cost rounded half to even.
  static std::string EnergyText(float cost);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void BuildScene();

 private:
  void ShowBoosters();
  void ShowTutorial();
  void ReadWeather();
  engine::Routine LoadPhoto(float alpha);
  engine::Routine SayLater(std::string key, std::vector<std::string> texts, bool gatePlay);
  engine::Routine RefreshLater();
  bool photoAsked_ = false;
  void Render(const Json* data);
  void Started(bool ok, int64_t missingTickets, const Json* data);
  // In the start city (or Washington) before the first sight result, the
  // popup may not be closed while its start button shows.
  void GuardClosing(bool startShown);
  bool Playable() const;
};

// The start button: one play per showing, not in its first second.
class SouvenirButtonScript : public engine::Behaviour {
 public:
  static constexpr float kArmSeconds = 1;
  engine::Ref<SouvenirPopupScript> souvenirPopup;
  bool clicked = true;

  void Awake() override;
  void OnEnable() override;
  void Clicked();
};

}  // namespace game
