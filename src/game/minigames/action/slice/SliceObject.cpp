/*
 * Throws an object on its first frame and turns the slicer's touch into a cut. The touch leads
 * through slice() to the controller, which takes the cash or penalty and carries the halves to the
 * bowl. Halves may carry this same type with isSliced set, which keeps them from being thrown or
 * cut again.
 */
#include "game/minigames/action/slice/SliceObject.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/Collision2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "game/minigames/action/slice/SliceController.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

float Random(float from, float to) {
  const float unit = std::uniform_real_distribution<float>(0, 1)(engine::World::Current().random());
  return from + (to - from) * unit;
}

}  // namespace

void SliceObject::Awake() { Handle(engine::kOnTriggerEnter2D, &SliceObject::OnTriggerEnter2D); }

// Without a controller the body is left as it was, with neither throw nor spin.
void SliceObject::Start() {
  if (engine::GameObject* handler = engine::GameObject::Find(SliceController::kObjectName))
    controller = handler->GetComponent<SliceController>();
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body || !controller) return;
  // A half already has the velocity addToBowl gave it, which a throw would overwrite; setUpSlice
  // therefore marks it cut straight after creating it.
  if (!isSliced)
    body->set_velocity({Random(SliceController::kThrowXSpeedMin, SliceController::kThrowXSpeedMax),
                        Random(controller->Spawn_ySpeedMin, controller->Spawn_ySpeedMax)});
  // At a factor of 30 a fruit spins at up to 120 degrees a second either way, an obstacle at up to
  // 90.
  const float spin =
      (isObstacle ? kObstacleSpinTimes : kFruitSpinTimes) * controller->ObjectRotationFactor;
  body->set_angularVelocity(Random(-spin, spin));
}

void SliceObject::Update() {
  // Thrown from above this line, so below it means it fell back uncut.
  if (transform()->position().y < kGoneBelowY) engine::Destroy(gameObject());
}

// Runs when contact begins, so the finger must be down at that moment; pressing later inside the
// same contact doesn't cut.
void SliceObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(SliceController::kCollisionPointTag)) return;
  if (!gameObject()->CompareTag(SliceController::kObjectsTag)) return;
  if (controller && controller->isMouseDownOn) slice();
}

void SliceObject::slice() {
  if (isSliced || !controller || !controller->maySlice) return;
  // Set before anything is paid or charged, so a further contact while the object still exists has
  // no effect.
  isSliced = true;
  AudioHandler* audio = AudioHandler::Instance();
  if (isObstacle) {
    // It flies on, and can't be cut again.
    if (audio) audio->PlayWrongSound();
    controller->removeCashAsPunishmentAndBlink();
    return;
  }
  // Pay first: addToBowl refreshes the scale from the cash amount, which must already include this
  // fruit.
  controller->addCash(controller->SalaryPerItem);
  makeSlicesAndMoveToScale();
  engine::Destroy(gameObject());
  if (audio) audio->PlayGrabSound();
}

// Compares in lower case, so "Apple" and "apple" both match. The unsigned char parameter matters,
// as tolower is undefined for negative values other than EOF.
std::pair<engine::Prefab, engine::Prefab> SliceObject::getSliceSprites() const {
  if (!controller) return {};
  std::string kind = typeName;
  std::transform(kind.begin(), kind.end(), kind.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const SliceController& c = *controller;
  if (kind == "apple") return {c.Apple_Left, c.Apple_Right};
  if (kind == "banana") return {c.Banana_Left, c.Banana_Right};
  if (kind == "orange") return {c.Orange_Left, c.Orange_Right};
  if (kind == "pear") return {c.Pear_Left, c.Pear_Right};
  // Another kind pays but leaves no halves.
  return {};
}

// A missing template yields null from setUpSlice, which addToBowl ignores, so one half can appear
// without the other.
void SliceObject::makeSlicesAndMoveToScale() {
  if (!controller) return;
  const auto [left, right] = getSliceSprites();
  controller->addToBowl(setUpSlice(left), true);
  controller->addToBowl(setUpSlice(right), false);
}

engine::GameObject* SliceObject::setUpSlice(const engine::Prefab& slice) {
  if (!slice || !controller) return nullptr;
  // Parented to the controller and not to the fruit, which slice() destroys right afterwards.
  engine::GameObject* half = engine::Instantiate(slice, controller->transform());
  const engine::Vector3 at = transform()->position();
  half->transform()->set_position({at.x, at.y, SliceController::kHalfZ});
  half->transform()->set_rotation(engine::Quaternion(1, 0, 0, 0));
  if (auto* piece = half->GetComponent<SliceObject>()) piece->isSliced = true;
  return half;
}

}  // namespace game
