/*
 * Turns a tap or click into the launch of the active level's first rocket. Update() filters the
 * input, LaunchRocket() fires and shows the button pressed, and ButtonUp() restores it through a
 * delayed message. The level is looked up through the controller on each use, so a change of level
 * needs no notice here.
 */
#include "game/minigames/action/rocket/RocketGameLaunch.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "game/minigames/action/rocket/RocketGameAudioController.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocket.h"

namespace game {

namespace {

// Null for a missing controller, active level or level component, so callers need one check.
RocketGameLevel* ActiveLevel(const RocketGameController* controller) {
  if (!controller || !controller->activeLevelObject) return nullptr;
  return controller->activeLevelObject->GetComponent<RocketGameLevel>();
}

}  // namespace

void RocketGameLaunch::Awake() { Handle("ButtonUp", &RocketGameLaunch::ButtonUp); }

void RocketGameLaunch::Start() { controller = GetComponent<RocketGameController>(); }

void RocketGameLaunch::Update() {
  // The count is tested before touch 0 is read. Only the start of a touch counts, so holding a
  // finger down does not repeat the launch.
  const bool touched = engine::Input::touchCount() > 0 &&
                       engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  if (!engine::Input::GetMouseButtonDown(0) && !touched) return;
  if (controller && !controller->isPaused) LaunchRocket();
}

void RocketGameLaunch::LaunchRocket() {
  RocketGameLevel* level = ActiveLevel(controller.get());
  if (!level) return;
  // Gone rockets must leave the queue before index 0 is read.
  level->DropGoneRockets();
  if (level->rockets.empty()) return;
  auto* rocket = level->rockets[0]->GetComponent<RocketGameRocket>();
  // A rocket that is not ready swallows the tap: no press is shown and no sound is played.
  if (!rocket || !rocket->ready) return;
  if (buttonUnpressedSprite) buttonUnpressedSprite->SetActive(false);
  Invoke("ButtonUp", kButtonDownSeconds);
  rocket->Launch();
  level->HighlightFirstRocket();
  if (RocketGameAudioController* audio = RocketGameAudioController::instance())
    audio->PlayLaunchSound();
}

void RocketGameLaunch::ButtonUp() {
  if (buttonUnpressedSprite) buttonUnpressedSprite->SetActive(true);
}

bool RocketGameLaunch::OnScreen() const {
  RocketGameLevel* level = ActiveLevel(controller.get());
  engine::Camera* camera = engine::Camera::main();
  if (!level || !camera) return false;
  level->DropGoneRockets();
  if (level->rockets.empty()) return false;
  const engine::Vector3 v =
      camera->WorldToViewportPoint(level->rockets[0]->transform()->position());
  // Viewport coordinates run from 0 to 1 across the screen. Only the rocket's position is tested,
  // and a point exactly on the edge counts as off screen.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

}  // namespace game
