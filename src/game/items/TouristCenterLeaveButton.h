#pragma once
// The tourist center's way out: it takes taps a second after it shows,
// and the back key while nothing else on screen would take it. A tap
// fades the cover in, hides the center and fades it out; a center that is
// not laid over a city (after an arrival, or opened as a scene of its own)
// then goes on to the city.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class TouristCenterController;

class TouristCenterLeaveButton : public engine::Behaviour {
 public:
  static constexpr float kClickDelaySeconds = 1;
  static constexpr float kCoverFadeSeconds = 0.5f;
  static constexpr float kHideDelaySeconds = 0.5f;
  static constexpr const char* kEnableClicks = "EnableClicks";

  // The loading cover, which the start-up area owns; empty slots do
  // nothing.
  struct Hooks {
    std::function<void(float fadeSeconds)> showCover;
    std::function<void(float fadeSeconds)> hideCover;
  };
  static Hooks& hooks();

  engine::Ref<TouristCenterController> tc;
  bool canClick = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void Clicked();
  void EnableClicks();
  engine::Routine hideTC();

  // No popup, text popup, event page or speech bubble is up, and the
  // popup stack exists.
  static bool BackKeyFree();

 private:
  // BackKeyFree at the end of the last frame: a popup that took the back
  // key this frame must not let it through to here as well.
  bool freeBefore_ = false;
};

}  // namespace game
