#include "game/jobs/PostJobEarnMoreTooltip.h"

#include "engine/GameObject.h"

namespace game {

void PostJobEarnMoreTooltip::OnEnable() {
  engine::Transform* t = transform();
  engine::Vector3 p = t->localPosition();
  // Each showing bobs from the same rest height, not from where the last
  // one was cut off.
  if (!hasRest_) {
    restY_ = p.y;
    hasRest_ = true;
  }
  t->set_localPosition({p.x, restY_, p.z});
  engine::Vector3 up = t->localPosition();
  up.y += kLift;
  bob_ = engine::Tweens::MoveLocal(t, up, kSeconds)
             .SetEase(engine::Ease::InOutSine)
             .SetLoops(-1, engine::LoopType::Yoyo);
}

void PostJobEarnMoreTooltip::OnDisable() { bob_.Kill(); }

}  // namespace game
