#pragma once
// The energy-refill popup of the time-based energy mode: a full refill, free
// during the first game days and afterwards for a remotely set price in
// coins or tickets, and half the maximum for a rewarded video a few times a
// calendar day. Opened from the template "BuyEnergyPopup" in the popup
// stack's prefab folder.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class TutorialScript;

class BuyEnergyPopup : public engine::Behaviour {
 public:
  // The city's guide, who introduces the popup; unset, nobody does.
  struct Hooks {
    // The city's guide, or null.
    std::function<TutorialScript*()> cityGuide;
  };
  static Hooks& hooks();

  static constexpr const char* kTemplateName = "BuyEnergyPopup";
  static constexpr const char* kCoins = "COINS";
  static constexpr const char* kTickets = "TICKETS";
  static constexpr int kDefaultPrice = 5;
  static constexpr int kTextFrames = 30;
  static constexpr float kCloseSeconds = 1;
  static constexpr float kFlyTimeScale = 2;
  static constexpr const char* kTitleTerm = "REFILL_ENERGY_TITLE";
  static constexpr const char* kTitleAutoTerm = "REFILL_ENERGY_TITLE_AUTO";
  static constexpr const char* kFreeTerm = "Common texts/COMMON_FREE";
  static constexpr const char* kVideosLeftTerm = "REFILL_VIDEOS_LEFT_TODAY";
  static constexpr const char* kVideosNoneTerm = "REFILL_VIDEOS_NONE";
  static constexpr const char* kCountMark = "[0]";
  static constexpr const char* kIntroKey = "REFILL_ENERGY_INTRO";
  static constexpr const char* kIntroTerms[] = {"REFILL_ENERGY_INTRO_1", "REFILL_ENERGY_INTRO_2",
                                                "REFILL_ENERGY_INTRO_3"};
  static constexpr const char* kSeenIntroPref = "SEEN_ENERGY_INTRO";

  // The popup last created; reads null once it is gone, so a video reward
  // that arrives later is not granted.
  static BuyEnergyPopup* Instance();
  // Set by whoever opens the popup because energy ran short rather than at
  // the player's wish; cleared when the popup is created.
  static bool& AUTO();
  // The game day is still within the free refills.
  static bool RefillIsFree();
  // The refill popup's template.
  static engine::GameObject* BuildTemplate();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> TitleText;
  engine::Ref<engine::TextLabel> EnergyText;
  engine::Ref<engine::TextLabel> FillEnergyText;
  engine::Ref<engine::TextLabel> VideoEnergyText;
  engine::Ref<engine::TextLabel> BuyPriceText;
  engine::Ref<engine::GameObject> BuyCoinsSymbol;
  engine::Ref<engine::GameObject> BuyTicketsSymbol;
  engine::Ref<engine::GameObject> BuyFreeSymbol;
  engine::Ref<engine::GameObject> BuyFreeFingerSymbol;
  engine::Ref<engine::GameObject> FreeButton;
  engine::Ref<engine::TextLabel> RemainingTodayText;

  std::string buyType = kTickets;
  int buyPrice = kDefaultPrice;
  // From a refill's tap until the popup closes, or until a refused payment
  // has been answered: a second tap meanwhile pays nothing.
  bool buying = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The refill button.
  void Buy();
  // The video button.
  void GetFree();
  // Pays a watched refill video: counts it for today and adds half the
  // maximum energy. The popup stays open.
  void GrantFree();

 private:
  void Refill(int64_t amount);
  void WriteRemaining(int videosLeft);
  void ShowNoVideos();
  engine::Routine CloseLater();
  bool introAsked_ = false;
};

}  // namespace game
