/*
 * Moves the glass with the pointer and keeps its fill level. Update steers it while the
 * controller's canClick is on; End pieces above it call Fill frame by frame, and the fill
 * animation reaching its end calls Full. Full turns canClick off and slides the glass out, then
 * Arrived moves it to the other side, empties it and turns canClick on again unless the game has
 * ended.
 */
#include "game/minigames/action/milkshake/MilkshakeGlass.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/common/CameraHandler.h"
#include "game/minigames/action/milkshake/MilkshakeController.h"

namespace game {

void MilkshakeGlass::Awake() { Handle(kFull, &MilkshakeGlass::Full); }

void MilkshakeGlass::Update() {
  if (foamObject && foamPosTransform)
    foamObject->transform()->set_position(foamPosTransform->position());
  // The button is tracked before the canClick test, so a press or release during a swap or
  // countdown is not missed.
  if (engine::Input::GetMouseButtonDown(0)) followMouse = true;
  if (engine::Input::GetMouseButtonUp(0)) followMouse = false;
  if (!controller || !controller->canClick) return;
  if (!cam)
    if (CameraHandler* rig = CameraHandler::Instance(gameObject()))
      cam = rig->GetCamera(CameraHandlerCameraType::OrthographicCamera);
  // At 60 frames a second the step is about 0.29 of the remaining way; the clamp stops a long
  // frame from overshooting the target.
  const float step =
      std::clamp(static_cast<float>(engine::Time::deltaTime()) * kFollowRate, 0.0f, 1.0f);
  engine::Vector3 at = transform()->localPosition();
  if (followMouse) {
    if (!cam) return;
    // Ends a slide back in that is still running, which would otherwise pull against the pointer.
    // The slide out is not cut short here, since canClick is off during it.
    engine::Tweens::Kill(gameObject());
    const float x = cam->ScreenToWorldPoint(engine::Input::mousePosition()).x;
    at.x += (x - at.x) * step;
  } else {
    // The drift ends once the glass is inside the far bound, short of the rest point: with a step
    // of 0.3 it goes from -8 to -7.25 to -6.725 and stays there.
    if (at.x < kFarLeft) at.x += (kLeftRest - at.x) * step;
    if (at.x > kFarRight) at.x += (kRightRest - at.x) * step;
  }
  transform()->set_localPosition(at);
}

void MilkshakeGlass::Fill(engine::Vector3 /*pos*/, engine::Color color, float a) {
  if (!controller || !controller->canClick) return;
  if (!isPlayingSound) {
    if (pouringSource) pouringSource->Play();
    isPlayingSound = true;
    StartCoroutine(UnblockPouringSound());
  }
  amount = std::clamp(amount + a, 0.0f, 1.0f);
  if (liquidSprite) {
    liquidSprite->set_color(
        engine::Color::Lerp(liquidSprite->color(), color, std::clamp(3 * a, 0.0f, 1.0f)));
    if (foamSprite) foamSprite->set_color(liquidSprite->color());
  }
  if (animator) {
    // The animation serves as a gauge: it is set to the place given by amount and held there by
    // speed 0.
    animator->Play(kFillState, amount);
    animator->speed = 0;
  }
}

engine::Routine MilkshakeGlass::UnblockPouringSound() {
  co_await engine::WaitForSeconds(kPouringSoundBlockSeconds);
  isPlayingSound = false;
}

void MilkshakeGlass::Full() {
  if (!controller || !controller->canClick) return;
  controller->AddCash();
  // Turned off after the pay, so a repeated Full call pays nothing and no stream fills the leaving
  // glass.
  controller->canClick = false;
  const float x = transform()->position().x;
  engine::Ref<MilkshakeGlass> self(this);
  engine::Tweens::MoveX(transform(), kAwayX, std::abs(kAwayX - x) / kTravelSpeed)
      .SetEase(engine::Ease::InSine)
      .OnComplete([self] {
        if (self) self->Arrived();
      });
}

void MilkshakeGlass::Arrived() {
  const engine::Vector3 at = transform()->position();
  transform()->set_position({-kAwayX, at.y, at.z});
  if (animator) {
    animator->SetTrigger(kEmptyTrigger);
    // Fill left the speed at 0, at which the emptying would never play.
    animator->speed = kEmptyAnimatorSpeed;
  }
  // A glass back after the time ran out leaves input off under the end popup.
  if (controller && !controller->Ended()) controller->canClick = true;
  amount = 0;
  engine::Tweens::MoveX(transform(), 0, kAwayX / kTravelSpeed).SetEase(engine::Ease::OutSine);
}

void MilkshakeGlass::PlayFillAnimation() {
  if (animator) animator->SetTrigger(kFillTrigger);
}

void MilkshakeGlass::PlayEmptyAnimation() {
  if (animator) animator->SetTrigger(kEmptyTrigger);
}

}  // namespace game
