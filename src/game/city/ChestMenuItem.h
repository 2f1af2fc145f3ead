#pragma once
// The key chest's button on the city HUD: the chest's tier, then either the
// time until it starts (timer icon) or the keys found of the goal (key
// icon), with an exclamation mark and sparkles once it is full. A tap on a
// full chest opens it; otherwise a tooltip tells what the chest waits for.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "game/ui/ButtonTemplate.h"
#include "game/ui/CityHUDElement.h"

namespace game {

class CityHUD;

class ChestMenuItem : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "ChestButton";
  // The part that takes the taps.
  static constexpr const char* kButtonObject = "ChestButtonFace";
  static constexpr const char* kActiveTooltipTerm = "Chests/CHEST_ACTIVE_TOOLTIP";
  static constexpr const char* kSoonTooltipTerm = "Chests/CHEST_SOON_TOOLTIP";
  static constexpr const char* kReadyText = "Ready!";
  static constexpr const char* kHoursUnit = "<size=-0.5>H</size>";
  static constexpr const char* kMinutesUnit = "<size=-0.5>M</size>";
  static constexpr const char* kSecondsUnit = "<size=-0.5>S</size>";
  static constexpr float kCountdownSeconds = 1;
  // The button's parts are laid out in canvas units; this is one unit in
  // the HUD.
  static constexpr float kCanvasScale = 0.01f;

  // Icon, DetailsContainer, DetailsIcon, DetailsText, Exclamation,
  // Particles.
  engine::Ref<ButtonTemplate> ChestButton;
  engine::Ref<CityHUDElement> HUDElement;
  std::shared_ptr<engine::Sprite> GoldChest;
  std::shared_ptr<engine::Sprite> SilverChest;
  std::shared_ptr<engine::Sprite> BronzeChest;
  std::shared_ptr<engine::Sprite> Key;
  std::shared_ptr<engine::Sprite> Timer;

  // Builds the button as a sliding element of the HUD at `shownAt`,
  // inactive until the first chest state slides it in, and makes it the
  // HUD's Chest.
  static ChestMenuItem* Build(CityHUD* hud, const engine::Vector3& shownAt,
                              const engine::Vector3& hiddenOffset);

  // Redraws the button from the chest state; a new chest slides it in.
  void RefreshChest(bool newChest = false);
  void Clicked();
  // The time until the chest starts, into the details text.
  void setCountdownText();
  // Whether the countdown runs.
  bool CountingDown() const { return counting_; }

  void OnDisable() override;

 private:
  engine::Routine Countdown();

  bool counting_ = false;
  engine::Coroutine countdown_;
};

}  // namespace game
