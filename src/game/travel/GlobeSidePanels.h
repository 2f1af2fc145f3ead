#pragma once
// The globe's side controls beside its city list: the button that turns
// the globe to the city of a pending early access, the small early-access
// panel with its countdown, the loading cover with its hourglass, and the
// button that opens the globe from the screen that carries it.
#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/travel/GlobeLocation.h"

namespace game {

class GlobeScript;
class SingleAlphaScript;

class GlobeGoToEarlyAccessButton : public engine::Behaviour {
 public:
  engine::Ref<GlobeScript> Globe;

  void Clicked();
  void Awake() override;
};

// The countdown itself belongs to the live events, which sit above the
// travel: they fill these hooks.
class GlobeEarlyAccessPopup : public engine::Behaviour {
 public:
  static constexpr const char* kNoTimerLog = "The early-access panel has no countdown";

  struct Hooks {
    // Puts the countdown on `timer`, shown in `text`.
    std::function<void(engine::GameObject* timer, engine::TextLabel* text)> addTimer;
    // Counts down to that local time, in seconds since 1970.
    std::function<bool(engine::GameObject* timer, int64_t openTime)> setOpenTime;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> EarlyAccessTimerObject;

  void SetUpEarlyAccessPopup(const GlobeLocation& location);
};

class GlobeLoading : public engine::Behaviour {
 public:
  static constexpr const char* kDeactivateContent = "DeactivateContent";
  static constexpr float kCoverAlpha = 0.6f;
  static constexpr float kShowSeconds = 0.2f;
  static constexpr float kHideSeconds = 0.15f;

  engine::Ref<engine::GameObject> content;
  engine::Ref<SingleAlphaScript> blackCoverAlpha;
  engine::Ref<SingleAlphaScript> timeglassAlpha;

  void ShowLoading();
  void HideLoading();
  void DeactivateContent();
  void Awake() override;
};

// Opens the globe; only the first tap counts.
class GlobeButtonScript : public engine::Behaviour {
 public:
  bool clicked = false;

  void Clicked();
  void Awake() override;
};

}  // namespace game

namespace game {

class GlobeRotator;
class GlobeTraveler;

// The globe scene's city list, the history's dots, container and button,
// and the side controls, wired to the scene's controller and rotators.
struct GlobeSidesScene {
  static constexpr float kListWidth = 4;
  static constexpr float kRowStep = 0.9f;
  static constexpr float kRowHeight = 0.8f;

  static void Build(GlobeScript* globe, GlobeTraveler* traveler, engine::Transform* ui,
                    engine::Transform* earth, GlobeRotator* tilt, GlobeRotator* spin);
};

}  // namespace game
