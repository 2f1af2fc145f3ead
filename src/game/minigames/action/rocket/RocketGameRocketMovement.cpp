#include "game/minigames/action/rocket/RocketGameRocketMovement.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/minigames/action/rocket/RocketGameBezierSpline.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace game {

namespace {
// Squared distance under which two path points are the same: the pass is
// over.
constexpr float kSamePoint = 1e-10f;
}  // namespace

void RocketGameRocketMovement::Start() {
  if (engine::Transform* parent = transform()->parent())
    curve = parent->gameObject()->GetComponent<RocketGameBezierSpline>();
  if (!curve) engine::Debug::LogError(kNoPathLog);
  startRot = transform()->eulerAngles();
  rocket = GetComponent<RocketGameRocket>();
}

void RocketGameRocketMovement::Update() {
  if (!curve || (rocket && rocket->launched)) return;
  // A pass of no length is over in one frame.
  const float step = duration > 0 ? static_cast<float>(engine::Time::deltaTime()) / duration : 1;
  progress = std::min(progress + step, 1.0f);
  const engine::Vector3 point = curve->GetPoint(progress);
  transform()->set_position(point);
  const engine::Vector3 d = point - prevPos;
  if (glm::dot(d, d) < kSamePoint) {
    progress = 0;
    transform()->set_eulerAngles(startRot);
  } else {
    prevPos = point;
  }
}

}  // namespace game
