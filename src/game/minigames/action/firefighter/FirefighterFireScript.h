#pragma once
// The fire of one window. Its size is its local scale: it grows by 0.1 a
// step up to 1.2, and water shrinks it by 0.2 a step until it is out.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "game/common/Messages.h"

namespace game {

class FirefighterController;
class FirefighterWindow;

class FirefighterFireScript : public engine::Behaviour {
 public:
  static constexpr const char* kClicked = messages::kClicked;
  static constexpr float kGrowth = 0.1f;
  static constexpr float kShrink = -0.2f;
  static constexpr float kMaxSize = 1.2f;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kPause = 0.5f;
  static constexpr float kWaterPause = 0.2f;

  engine::Ref<FirefighterController> Controller;
  engine::Ref<FirefighterWindow> Window;
  bool Burning = false;
  float burnFactor = 0;
  float waitTime = kPause;
  bool reducing = false;
  float startPutOutFactor = 0;
  engine::Vector3 to{0, 0, 1};

  void StartFire();
  // Water on the fire; nothing while it does not burn.
  void ReduceFire();
  void firePutOut();
  void Clicked() { ReduceFire(); }

  void Awake() override;

 private:
  engine::Routine burn();
};

}  // namespace game
