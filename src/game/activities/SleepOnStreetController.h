#pragma once
// "SleepOnStreetPopup": a night on the street for no coins. It shows the
// energy it gives, the night's risk of a robbery and two protective items
// the player may own or buy; its sleep button may first play a rewarded
// video. The backend decides the robbery, which the city then shows in
// "RobbedPopup" through the result bundle.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"

namespace game {

class AsyncImageScript;

// One protective item: its picture, how many the player owns, and the
// looks of a bought, counted or missing item.
class StreetItemButton : public engine::Behaviour {
 public:
  static constexpr const char* kCloseBool = "close";
  static constexpr float kPictureScale = 0.7f;

  engine::Ref<AsyncImageScript> ImageScript;
  int64_t ItemId = 0;
  int32_t Amount = 0;
  bool Consumable = true;
  engine::Ref<engine::GameObject> BuySymbol;
  engine::Ref<engine::GameObject> BoughtSymbol;
  engine::Ref<engine::GameObject> AmountSymbol;
  engine::Ref<engine::TextLabel> AmountText;
  engine::Ref<engine::GameObject> AlarmButtonOrange;
  engine::Ref<engine::GameObject> AlarmButtonGreen;
  engine::Ref<engine::SpriteRenderer> OwnedButtonBackground;
  engine::Ref<engine::SpriteRenderer> ButtonBackground;
  engine::Ref<engine::SpriteRenderer> Button;

  void Awake() override;
  void SetItem(const std::string& imageUrl, int64_t itemId, int32_t amount, bool consumable = true);
  void SetItemAmount(int32_t amount);
  void Clicked();

 private:
  void OwnedLook();
  void CloseBuySymbol();
};

class SleepOnStreetController : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "SleepOnStreetPopup";
  static constexpr const char* kInfoScript = "get_sleep_on_street_info.php";
  static constexpr const char* kSleepScript = "sleep.php";
  static constexpr const char* kVideoSetting = "sleep_on_street_video";
  static constexpr const char* kRiskTermPrefix = "Sleep/SLEEP_STREET_RISK_";
  static constexpr const char* kTitleTerm = "Sleep/SLEEP_STREET_TITLE";
  // The server's answer when he has slept on the street this game day.
  static constexpr int kSleptTodayCode = 2;
  static constexpr const char* kSleptTodayTerm = "Sleep/SLEEP_STREET_SLEPT_TODAY";
  static constexpr const char* kRefreshAchievements = "refresh_achievements";
  static constexpr const char* kNotRobbedLog =
      "The street's reply says nothing readable of a robbery; taken as not robbed: ";

  // The open screen, or null.
  static SleepOnStreetController* Instance();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> EnergyText;
  engine::Ref<engine::TextLabel> RobberyText;
  engine::Ref<StreetItemButton> LeftItem;
  engine::Ref<StreetItemButton> RightItem;
  engine::Ref<engine::GameObject> SleepButton;
  engine::Ref<engine::GameObject> SleepButtonVideo;
  bool sleeping = false;
  // The last night was refused: he slept on the street this game day.
  bool sleptToday = false;
  float energyFactor = 0;
  bool videoEnabled = false;

  // Whether a tap on the sleep button would play the video first.
  bool WillPlayVideo() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The sleep button: the video when one may play, else the sleep.
  void WatchVideo();
  // The video's reward: the sleep from the sleep button.
  void WatchedVideo();
  void Sleep(engine::Vector3 position);
  // Back on top (after the buy popup): the items' amounts again.
  void RefreshPopup();

  static engine::GameObject* BuildScene();

 private:
  void Render(const std::optional<Json>& reply);
  void Slept(const std::optional<Json>& reply, bool usable);
  // Whether the reply may be used; a refused one destroys the popup.
  bool Accepted(const std::optional<Json>& reply);
};

// The sleep button.
class SleepOnStreetButton : public engine::Behaviour {
 public:
  engine::Ref<SleepOnStreetController> Controller;

  void Awake() override;
  void Clicked();
};

}  // namespace game
