/*
 * Keeps balloons coming through a message that schedules itself: Start sends the first, and each
 * SpawnBalloon sets up the next by the name registered in Awake. Each new balloon gets its
 * controllers right after it is created, before its Start works out its value from the salary.
 */
#include "game/minigames/action/slingshot/BalloonManager.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/minigames/action/slingshot/Balloon.h"
#include "game/minigames/action/slingshot/SlingshotAudioController.h"
#include "game/minigames/action/slingshot/SlingshotGameController.h"

namespace game {

void BalloonManager::Awake() { Handle(kSpawnBalloon, &BalloonManager::SpawnBalloon); }

void BalloonManager::Start() {
  Invoke(kSpawnBalloon, kFirstSeconds);
  if (engine::Transform* child = transform()->Find(SlingshotAudioController::kObjectName))
    audioController = child->gameObject()->GetComponent<SlingshotAudioController>();
}

void BalloonManager::SpawnBalloon() {
  std::mt19937& random = engine::World::Current().random();
  // Side and distance are drawn apart, which keeps the middle free: x is a whole number from -7 to
  // -3 or from 3 to 7.
  const bool left = std::uniform_int_distribution<int>(0, 1)(random) == 0;
  const int x = std::uniform_int_distribution<int>(kInnerX, kOuterX)(random);
  if (Balloon) {
    engine::GameObject* go = engine::Instantiate(Balloon, transform());
    go->transform()->set_position({static_cast<float>(left ? -x : x), kSpawnAt.y, kSpawnAt.z});
    go->transform()->set_rotation(engine::Quaternion(1, 0, 0, 0));
    if (auto* balloon = go->GetComponent<game::Balloon>()) {
      balloon->slingGameController = GetComponent<SlingshotGameController>();
      balloon->audioController = audioController;
    }
  }
  // Stands outside the template check, so a spawn that creates nothing still schedules the next.
  Invoke(kSpawnBalloon, std::uniform_real_distribution<float>(kLeastSeconds, kMostSeconds)(random));
}

}  // namespace game
