#pragma once
// A shine over an interface button: after each wait a glint crosses the
// button while the button pulses a little, for as long as the loop runs.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace game {

class ShineUIFx : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> shine;
  // When set, the effect moves itself under it on creation.
  engine::Ref<engine::Transform> container;
  // One sweep, in seconds.
  float duration = 0.4f;
  // The wait before each sweep, in seconds.
  float loopDelay = 5;
  float scaleMultiplier = 1.05f;
  bool IsEnabled = false;
  bool stopOnNextLoopEnd = false;
  engine::Ref<engine::GameObject> objectToScale;
  engine::Vector3 defaultScale{1, 1, 1};
  bool shiningBeforeDisable = false;

  void StartShine(engine::GameObject* objectToScale, const engine::Vector3& defaultScale);
  // true: after the sweep in progress, or the next one; false: at once.
  void StopShine(bool finishLoop);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Loop();
  void RunLoop();
  void EndSweep();

  engine::Coroutine loop_;
  engine::Tweener move_;
  engine::Tweener pulse_;
  engine::Vector2 restPosition_{0, 0};
};

}  // namespace game
