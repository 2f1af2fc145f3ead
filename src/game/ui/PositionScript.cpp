/*
 * Computes a world point from a viewport point and shifts the object by half its extents so that
 * an edge or the centre lands there. Start places it once; while SetInUpdate holds, Update places
 * it again when the point or the object has moved since the last placement.
 */
#include "game/ui/PositionScript.h"

#include <random>

#include "engine/World.h"
#include "game/common/Yielders.h"
#include "game/ui/ScreenFit.h"

namespace game {

void PositionScript::FindCamera() {
  if (chosenCamera) return;
  chosenCamera = ScreenFit::RigCamera(
      gameObject(), useOrthographicCamera ? CameraHandlerCameraType::OrthographicTopCamera
                                          : CameraHandlerCameraType::PerspectiveCamera);
}

engine::Vector3 PositionScript::ViewportPoint() const {
  // The depth is the z distance from the camera, so an object at z 5 seen from z -10 uses 15.
  const float depth = transform()->position().z - chosenCamera->transform()->position().z;
  const engine::Vector3 viewport =
      centerOfScreen ? engine::Vector3(0.5f, 0.5f, depth) : engine::Vector3(leftPos, topPos, depth);
  return chosenCamera->ViewportToWorldPoint(viewport);
}

void PositionScript::Start() {
  FindCamera();
  setPosition();
  if (slowDisableSetInUpdate) StartCoroutine(StopFollowingLater());
}

void PositionScript::setPosition() {
  if (!chosenCamera) return;
  const engine::Vector3 p = ViewportPoint();
  lastPosition = p;
  const engine::Vector3 half = ScreenFit::HalfExtents(gameObject());
  const engine::Vector3 current = transform()->position();
  float x = current.x;
  // With p.x 4 and half.x 1, alignRight gives 3, so the right edge lies on 4; alignRight wins over
  // alignCenterX.
  if (setX) x = alignRight ? p.x - half.x : alignCenterX ? p.x : p.x + half.x;
  float y = current.y + additionalY;
  if (setY) y = alignBottom ? p.y + half.y : p.y - half.y;
  transform()->set_position({x, y, p.z});
  if (PositionedCallback) PositionedCallback->SendMessage(kPositioned);
}

void PositionScript::Update() {
  if (!SetInUpdate) return;
  FindCamera();
  if (!chosenCamera) return;
  // While slowDisableSetInUpdate is set nothing is skipped: each frame places again until
  // StopFollowingLater clears SetInUpdate.
  if (ScreenFit::Same(ViewportPoint(), lastPosition) &&
      ScreenFit::Same(transform()->position(), lastObjectPosition) && !slowDisableSetInUpdate)
    return;
  setPosition();
  lastObjectPosition = transform()->position();
}

engine::Routine PositionScript::StopFollowingLater() {
  std::uniform_real_distribution<float> wait(1.9f, 2.1f);
  co_await Yielders::Get(wait(engine::World::Current().random()));
  SetInUpdate = false;
}

}  // namespace game
