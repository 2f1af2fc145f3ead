#include "game/ui/KeepRelativePositionToObject.h"

#include "engine/Transform.h"

namespace game {

void KeepRelativePositionToObject::Start() {
  if (!OtherObject) return;
  DistanceToKeep = transform()->position() - OtherObject->transform()->position();
  StartLossyScale = transform()->lossyScale();
}

void KeepRelativePositionToObject::Update() {
  // Without the other object, or with a start scale of zero width, there is
  // nothing to keep.
  if (!OtherObject || StartLossyScale.x == 0) return;
  transform()->set_position(OtherObject->transform()->position() +
                            DistanceToKeep * (transform()->lossyScale().x / StartLossyScale.x));
}

}  // namespace game
