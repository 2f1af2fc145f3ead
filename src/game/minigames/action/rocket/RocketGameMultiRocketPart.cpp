/*
 * Makes a rocket that depends on its carrier for path and level. Awake stores the carrier, Launch
 * starts the flight, and a miss or a destruction takes the part off the carrier's list; the one
 * that empties the list asks the level to check itself.
 */
#include "game/minigames/action/rocket/RocketGameMultiRocketPart.h"

#include "engine/GameObject.h"
#include "game/minigames/action/rocket/RocketGameLevel.h"
#include "game/minigames/action/rocket/RocketGameMultiRocket.h"

namespace game {

// Empty, so that a part starts no spin and no path ride of its own; the inherited Start still
// schedules GoReady.
void RocketGameMultiRocketPart::Setup() {}

void RocketGameMultiRocketPart::MoveAlongPath() {}

void RocketGameMultiRocketPart::Awake() {
  RocketGameRocket::Awake();
  if (engine::Transform* parent = transform()->parent())
    carrier_ = parent->gameObject()->GetComponent<RocketGameMultiRocket>();
}

RocketGameMultiRocket* RocketGameMultiRocketPart::Carrier() const { return carrier_.get(); }

RocketGameLevel* RocketGameMultiRocketPart::Level() const {
  RocketGameMultiRocket* carrier = Carrier();
  return carrier ? carrier->Level() : nullptr;
}

void RocketGameMultiRocketPart::Launch() {
  StartCoroutine(MoveForward());
  Invoke("Missed", kFlightSeconds);
  engine::Destroy(gameObject(), kFlightSeconds);
  FlameEffect();
}

void RocketGameMultiRocketPart::Missed() {
  RocketGameMultiRocket* carrier = Carrier();
  if (!carrier) return;
  carrier->RemoveChild(gameObject());
  // Of three parts that all miss, the first two return here and the third costs the life.
  if (!carrier->childRockets.empty() || !carrier->gameObject()->activeInHierarchy()) return;
  RocketGameLevel* level = carrier->Level();
  if (!level) return;
  level->TargetDestroyed();
  TakeLife(*level);
}

void RocketGameMultiRocketPart::OnDestroy() {
  RocketGameMultiRocket* carrier = Carrier();
  if (carrier && carrier->RemoveChild(gameObject())) carrier->ChildRocketsListChanged();
}

}  // namespace game
