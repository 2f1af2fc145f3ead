/*
 * Takes a rocket through its stages with timers and coroutines. Start schedules the ride and the
 * ready mark from `delay`; Launch swaps the spin and the path follower for straight flight and
 * sets the timer for a miss. Subclasses change single stages by overriding them, while the flight
 * and the loss of a life stay shared.
 */
#include "game/minigames/action/rocket/RocketGameRocket.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/minigames/action/rocket/RocketGameController.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocketMovement.h"
#include "game/minigames/framework/GameLivesScript.h"

namespace game {

void RocketGameRocket::Awake() {
  // Invoke refers to these methods by name, so the strings must match those passed to it. A
  // subclass with its own Awake has to call this one.
  Handle("MoveAlongPath", &RocketGameRocket::MoveAlongPath);
  Handle("GoReady", &RocketGameRocket::GoReady);
  Handle("Missed", &RocketGameRocket::Missed);
}

void RocketGameRocket::Start() {
  Setup();
  // With delay 2 the ride begins at 2 s and the rocket is ready at 2.01 s, so the follower is
  // enabled before `ready` is set.
  Invoke("GoReady", static_cast<double>(delay) + kReadyAfter);
}

void RocketGameRocket::Setup() {
  rotating_ = StartCoroutine(Rotate());
  Invoke("MoveAlongPath", delay);
}

void RocketGameRocket::GoReady() { ready = true; }

void RocketGameRocket::MoveAlongPath() {
  if (auto* follower = GetComponent<RocketGameRocketMovement>()) follower->set_enabled(true);
}

RocketGameLevel* RocketGameRocket::Level() const {
  engine::Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RocketGameLevel>() : nullptr;
}

engine::Routine RocketGameRocket::Rotate() {
  for (;;) {
    transform()->Rotate({0, 0, rotateSpeed * static_cast<float>(engine::Time::deltaTime())});
    co_await engine::NextFrame{};
  }
}

engine::Routine RocketGameRocket::MoveForward() {
  for (;;) {
    transform()->set_position(transform()->position() + transform()->up() * moveSpeed);
    co_await engine::NextFrame{};
  }
}

void RocketGameRocket::StopRotating() {
  if (rotating_) StopCoroutine(rotating_);
}

void RocketGameRocket::Launch() {
  auto* follower = GetComponent<RocketGameRocketMovement>();
  // Not on the path yet: it cannot fly.
  if (!follower || !follower->enabled()) return;
  // The flight reads the up axis anew each frame, so a rocket still spinning would fly a curve.
  StopRotating();
  StartCoroutine(MoveForward());
  // Left enabled, the follower would keep putting the rocket back on the path.
  follower->set_enabled(false);
  if (RocketGameLevel* level = Level()) level->RemoveRocket(gameObject());
  // Missed runs before the destruction of the same frame.
  Invoke("Missed", kFlightSeconds);
  engine::Destroy(gameObject(), kFlightSeconds);
  FlameEffect();
}

void RocketGameRocket::Missed() {
  RocketGameLevel* level = Level();
  // The level was cleared or restarted meanwhile.
  if (!level || !level->gameObject()->activeInHierarchy()) return;
  level->TargetDestroyed();
  TakeLife(*level);
}

void RocketGameRocket::TakeLife(const RocketGameLevel& level) {
  if (!level.controller) return;
  if (GameLivesScript* row = level.controller->Lives()) row->RemoveLife(1);
}

void RocketGameRocket::FlameEffect() {
  if (!flameEffect) return;
  // The flame gets no parent, so it stays at the launch point while the rocket flies on.
  engine::GameObject* flame = engine::Instantiate(flameEffect);
  flame->transform()->set_position(transform()->position());
  engine::Destroy(flame, kEffectSeconds);
}

}  // namespace game
