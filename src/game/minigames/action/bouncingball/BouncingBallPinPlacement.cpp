/*
 * Turns a mouse release into a pin on the board. Update converts the release point through the
 * orthographic camera and hands it to PlaceAt, which checks the bounds and instantiates the pin.
 * Placing by hand depends on canPlace, which HoldBack closes and a delayed CanPlace message
 * restores.
 */
#include "game/minigames/action/bouncingball/BouncingBallPinPlacement.h"

#include <random>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "game/common/CameraHandler.h"
#include "game/common/Messages.h"
#include "game/minigames/action/bouncingball/BouncingBallCannon.h"
#include "game/minigames/action/bouncingball/BouncingBallGameController.h"

namespace game {

bool BouncingBallPinPlacement::Accepts(engine::Vector2 p) {
  // Both limits are strict: (-5, 0) is refused and (6, 4) falls in the corner, while (6, 3) and
  // (4, 4) are accepted.
  return p.x > kLeftEdge && !(p.x > kCornerX && p.y > kCornerY);
}

void BouncingBallPinPlacement::Awake() {
  Handle(messages::kCanPlace, &BouncingBallPinPlacement::CanPlace);
}

void BouncingBallPinPlacement::Start() {
  if (auto* game = GetComponent<BouncingBallGameController>()) cannon = game->Cannon();
}

void BouncingBallPinPlacement::Update() {
  if (!canPlace || !engine::Input::GetMouseButtonUp(0)) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* cam = rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  if (!cam) return;
  const engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  PlaceAt({p.x, p.y});
}

engine::GameObject* BouncingBallPinPlacement::PlaceAt(engine::Vector2 point) {
  if (!Accepts(point) || !pin) return nullptr;
  engine::GameObject* placed = engine::Instantiate(pin, pinParent.get());
  placed->transform()->set_position({point.x, point.y, 0});
  const int angle = std::uniform_int_distribution<int>(0, 359)(engine::World::Current().random());
  placed->transform()->set_eulerAngles({0, 0, static_cast<float>(angle)});
  return placed;
}

void BouncingBallPinPlacement::HoldBack(float seconds) {
  // A second tap within the moment keeps what the first one found.
  if (!IsInvoking(messages::kCanPlace)) heldBack_ = canPlace;
  // heldBack_ has to be saved before this line; a tap while placing was already shut saves false,
  // so CanPlace later opens nothing.
  canPlace = false;
  Invoke(messages::kCanPlace, seconds);
}

void BouncingBallPinPlacement::CanPlace() {
  if (heldBack_) canPlace = true;
  heldBack_ = false;
}

}  // namespace game
