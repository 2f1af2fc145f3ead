#pragma once
// A one-time overlay of the tutorial: a tap closes it and stores its key
// with "_IntroOverlay" as 1, so that it is not shown again and what waits
// for it may go on.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class IntroOverlayController : public engine::Behaviour {
 public:
  static constexpr const char* kSuffix = "_IntroOverlay";

  // The overlay key, or the whole preference key when it ends in kSuffix.
  std::string OverlayKey;

  static std::string PrefKey(const std::string& overlayKey);
  static bool Seen(const std::string& overlayKey);

  void Awake() override;
  // An overlay seen before hides at once.
  void OnEnable() override;
  // Hides the overlay and stores it as seen.
  void Clicked();
};

}  // namespace game
