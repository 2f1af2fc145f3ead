#pragma once
// The HUD's game-day marker: the day's number in a frame of wood, bronze,
// silver or gold as the player's days add up. A new day shows with a pulse
// 2 s after the HUD has appeared, so the player sees it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"

namespace game {

class TrekvaleDayMarker : public engine::Behaviour {
 public:
  static constexpr const char* kSpriteFolder = "GlobalResources/Markers/";
  static constexpr const char* kMarkerSprite = "Marker";
  static constexpr const char* kTooltipTerm = "TREKVALE_DAY_TOOLTIP";
  static constexpr float kShownSeconds = 2;
  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseSeconds = 0.25f;
  static constexpr engine::Vector3 kTooltipOffset{1.8f, -0.5f, 0};
  static constexpr float kTooltipArrowX = -1.8f;

  engine::Ref<engine::SpriteRenderer> Marker;
  std::vector<std::shared_ptr<engine::Sprite>> MarkerSprites;
  engine::Ref<engine::TextLabel> DayNumberText;
  engine::Ref<engine::TextLabel> DayText;
  // Layout of the number; scene data, not driven here.
  engine::Ref<engine::GameObject> DigitContainers;
  engine::Ref<engine::GameObject> NumbersContainer;
  engine::Vector3 origScale{1, 1, 1};
  int64_t lastSeenDay = 0;
  bool isRefreshing = false;
  float shownTime = 0;

  // The frame's tier of a game day: "Wood", "Bronze", "Silver" or "Gold".
  static std::string Tier(int64_t day);
  // The four tiers' sprite sets, each with its "Marker" frame.
  static void RegisterSprites();

  void Awake() override;
  void Start() override;
  void Update() override;
  void Refresh();
  void Clicked();

 private:
  void ShowDay(int64_t day);
  engine::Sequence pulse_;
};

}  // namespace game
