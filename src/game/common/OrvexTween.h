#pragma once
// The game's own value tween: one persistent component runs every value
// routine, on scaled game time, so the tweens stand still while the time
// scale is 0 and go on across scene changes. A started tween can't be
// stopped; callbacks must cope with targets that are gone.
#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

enum class OrvexTweenEase {
  Linear = 0,
  // 3t² − 2t³: eases both in and out despite its name.
  EaseOut = 1,
  EaseInOutSine = 2,
};

class OrvexTween : public engine::Behaviour {
 public:
  using FloatCallback = std::function<void(float)>;
  using Callback = std::function<void()>;

  static constexpr const char* kObjectName = "OrvexTween";

  // The component that runs all value tweens; null before the first Value.
  static OrvexTween* Instance();

  // Delivers from + (to − from) × curve(elapsed / time) once per frame, the
  // first value (exactly `from`) before returning, then exactly `to`, and
  // calls completedCallback one frame after that. time ≤ 0 delivers `to`
  // at once. Either callback may be empty.
  static void Value(float from, float to, float time, OrvexTweenEase tweenType,
                    FloatCallback callback, Callback completedCallback = {});
  // Local scale of go from `from` to `to`; steps are skipped once go is
  // destroyed, the completion still comes.
  static void Scale(engine::GameObject* go, const engine::Vector3& from, const engine::Vector3& to,
                    float time, OrvexTweenEase tweenType, Callback completedCallback = {});
  // Value on this component, without the instance check.
  void StartValue(float from, float to, float time, OrvexTweenEase tweenType,
                  FloatCallback callback, Callback completedCallback = {});

  void Awake() override;
};

}  // namespace game
