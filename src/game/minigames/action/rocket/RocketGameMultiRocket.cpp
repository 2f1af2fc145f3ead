/*
 * Fires a carrier and its parts as one shot and keeps count of the parts left. Setup lists the
 * direct children that are rockets, parts leave the list through RemoveChild, and
 * ChildRocketsListChanged asks the level for a check once the list is empty.
 */
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameRocketMovement.h"

namespace game {

void RocketGameMultiRocket::Setup() {
  RocketGameRocket::Setup();
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<RocketGameRocket>())
      childRockets.emplace_back(child->gameObject());
}

void RocketGameMultiRocket::Launch() {
  if (auto* follower = GetComponent<RocketGameRocketMovement>()) follower->set_enabled(false);
  StopRotating();
  if (RocketGameLevel* level = Level()) level->RemoveRocket(gameObject());
  // Parts end their flight at 1.5 s; the carrier lasts 2.01 s because their misses reach the level
  // through it.
  engine::Destroy(gameObject(), kCarrierSeconds);
  // Copied: a part's launch may change the children.
  const std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children)
    if (auto* part = child->gameObject()->GetComponent<RocketGameRocket>()) part->Launch();
}

bool RocketGameMultiRocket::RemoveChild(const engine::GameObject* part) {
  const size_t before = childRockets.size();
  std::erase_if(childRockets,
                [part](const engine::Ref<engine::GameObject>& r) { return r.get() == part; });
  // False when the part had already left, so one that missed and is then destroyed does not report
  // twice.
  return childRockets.size() != before;
}

void RocketGameMultiRocket::ChildRocketsListChanged() {
  if (!childRockets.empty()) return;
  if (RocketGameLevel* level = Level()) level->TargetDestroyed();
}

}  // namespace game
