#pragma once
// Suggests the item that cancels the energy cost of the day's weather: its
// picture slides into view with a halo and can be tapped to buy it; in sun,
// rain and snow it flies into the HUD's energy icon after a few seconds,
// while in cloud it stays. The city hands it the weather item of its data
// and of every weather roll.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/common/JsonReader.h"
#include "game/net/AsyncImageScript.h"

namespace game {

class SuggestedWeatherItem : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SuggestedWeatherItem";
  static constexpr const char* kItemInfoScript = "get_item_info.php";
  static constexpr const char* kSeenSuggestedItemPref = "SEEN_SUGGESTED_ITEM";
  static constexpr float kShowDelaySeconds = 1;
  static constexpr float kBackstopSeconds = 8;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kShownSeconds = 6;
  static constexpr float kBeforeFlightSeconds = 0.3f;
  static constexpr float kFlightSeconds = 1;
  static constexpr float kJumpSeconds = 1;
  static constexpr float kLandSeconds = 1;
  static constexpr float kResetDelaySeconds = 1;
  static constexpr engine::Vector3 kShownAt{3, -3, 0};
  static constexpr engine::Vector3 kRestAt{0, 0, 0.2f};

  // Set in the scene.
  engine::Ref<engine::GameObject> ItemObject;
  engine::Ref<engine::GameObject> ItemHalo;
  // Its 2D box collider is the tap area.
  engine::Ref<AsyncImageScript> Image;

  // The suggested item; 0 for none.
  int64_t ItemId = 0;
  bool itemConsumable = false;
  // The fly-away has started.
  bool isHiding = false;

  static SuggestedWeatherItem* Instance();
  // The city's weather item, when there is one, to the city's suggestion.
  static void Offer(int64_t itemId);

  void LoadItem(int64_t id);
  void ShowBuyItem();

  void Awake() override;
  void OnDestroy() override;

 private:
  void ItemInfo(int64_t askedId, const std::optional<Json>& reply);
  void Show();
  void SetTappable(bool on);
  void SetEmission(bool on);
  engine::Routine doShowItem(bool hideItem);
  engine::Routine backstop();
  engine::Routine hideAnimation();
  engine::Routine slowDestroy(float delayToDestroy);
};

// The tap target over the item: opens its buy popup.
class SuggestedWeatherItemButton : public engine::Behaviour {
 public:
  engine::Ref<SuggestedWeatherItem> WeatherItem;

  void Clicked();
  void Awake() override;
};

}  // namespace game
