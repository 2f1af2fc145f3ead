/*
 * Turns speed into rotation of the tube system: each frame's distance becomes degrees of bend, and
 * when the current segment's angle is used up the next one is fetched and the remainder carried
 * over. SetupCurrentPipe has to follow every change of currentPipe, because the conversion factor
 * and the world's roll depend on it.
 */
#include "game/minigames/action/piperunner/PipeGamePlayer.h"

#include <numbers>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/minigames/action/piperunner/PipeGamePipe.h"
#include "game/minigames/action/piperunner/PipeGamePipeSystem.h"

namespace game {
namespace {
float WrapOnce(float degrees) {
  if (degrees < 0) return degrees + 360;
  if (degrees >= 360) return degrees - 360;
  return degrees;
}
}  // namespace

void PipeGamePlayer::Start() {
  if (pipeSystem) world = pipeSystem->transform()->parent();
  if (transform()->childCount() > 0) rotater = transform()->GetChild(0);
  currentPipe = pipeSystem ? pipeSystem->SetupFirstPipe() : nullptr;
  SetupCurrentPipe();
}

void PipeGamePlayer::SetupCurrentPipe() {
  if (!currentPipe) return;
  // Degrees of bend per unit of length: about 5.73 at radius 10.
  deltaToRotation = 360 / (2 * std::numbers::pi_v<float> * currentPipe->CurveRadius());
  worldRotation = WrapOnce(worldRotation + currentPipe->RelativeRotation());
  if (world) world->set_localEulerAngles({worldRotation, 0, 0});
}

void PipeGamePlayer::Update() {
  if (!currentPipe || !pipeSystem) return;
  const float d = velocity * static_cast<float>(engine::Time::deltaTime());
  distanceTraveled += d;
  systemRotation += d * deltaToRotation;
  if (systemRotation >= currentPipe->CurveAngle()) {
    // The excess is kept as a length, worked out before the factor changes, because the same
    // length is another angle on another radius: 2 degrees left at radius 10 become 4 at radius 5.
    const float surplus = (systemRotation - currentPipe->CurveAngle()) / deltaToRotation;
    PipeGamePipe* next = pipeSystem->SetupNextPipe();
    if (next) {
      currentPipe = next;
      SetupCurrentPipe();
    }
    systemRotation = surplus * deltaToRotation;
  }
  pipeSystem->transform()->set_localEulerAngles({0, 0, systemRotation});
  UpdateAvatarRotation();
}

void PipeGamePlayer::UpdateAvatarRotation() {
  if (stunned) return;
  const bool left = engine::Input::GetKeyDown(engine::KeyCode::A);
  const bool right = engine::Input::GetKeyDown(engine::KeyCode::D);
  // Both keys together cancel to 0. A held press overrides them: on a screen 800 wide, x = 399
  // gives -1 and x = 400 gives 1.
  inputDir = (right ? 1 : 0) - (left ? 1 : 0);
  if (engine::Input::GetMouseButton(0)) {
    const int half = engine::World::Current().device().screenWidth / 2;
    inputDir = engine::Input::mousePosition().x < static_cast<float>(half) ? -1 : 1;
  }
  avatarRotation =
      WrapOnce(avatarRotation + rotationVelocity * static_cast<float>(engine::Time::deltaTime()) *
                                    static_cast<float>(inputDir));
  if (rotater) rotater->set_localEulerAngles({avatarRotation, 0, 0});
}

}  // namespace game
