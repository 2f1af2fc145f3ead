#pragma once
// Opens a popup through the popup stack on a tap: from a scene, a resource
// template or a content bundle, with the fast scale-in or sliding in from
// the button. Taps within 0.5 s of an opening are ignored.
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace game {

class OpenPopupButton : public engine::Behaviour {
 public:
  static constexpr const char* kBuyEnergyPopup = "BuyEnergyPopup";
  static constexpr const char* kEnergyPopup = "EnergyPopup";
  static constexpr float kClickBlockSeconds = 0.5f;

  // The city's day-only menu items and the remote settings live above this
  // area, which fill these; unset, every tap opens and the switch reads as
  // off, as when the setting is missing.
  struct Hooks {
    // The button's own day-only menu item refuses the tap (at night or
    // without energy) and shows why; false lets the tap open.
    std::function<bool(engine::GameObject& button)> tapRefused;
    // The remote switch for energy that refills over time.
    std::function<bool()> timeBasedEnergy;
  };
  static Hooks& hooks();

  std::string SceneToOpen;
  bool IsCanvasPopup = false;
  bool IsResourcePrefab = false;
  bool FromAssetBundle = false;
  bool FastPopup = false;
  bool SetPosition = true;
  bool AlternativeVersionScene = false;
  std::string AlternativeScene;
  std::string RequiredVersion;

  // Dotted version numbers compared part by part from the left; a missing
  // part is lower than 0. A part that is not a number makes `a` the lower.
  static bool VersionAtLeast(const std::string& a, const std::string& b);

  void Awake() override;
  void Clicked();

 private:
  engine::Routine ClickBlock();
  bool clicked_ = false;
};

}  // namespace game
