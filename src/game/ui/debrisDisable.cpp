/*
 * Polls the object's scale in a coroutine and switches the object off once it is small.
 */
#include "game/ui/debrisDisable.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/common/Yielders.h"

namespace game {

void debrisDisable::Start() { StartCoroutine(Watch()); }

engine::Routine debrisDisable::Watch() {
  bool done = false;
  while (true) {
    // Measures the whole scale vector: at threshold 1, an even scale of 0.6 gives about 1.04 and
    // stays, 0.5 gives 0.87 and goes.
    if (glm::length(transform()->localScale()) < destroyMagnitude) done = true;
    co_await Yielders::Get(updateTime);
    if (done) {
      gameObject()->SetActive(false);
      co_return;
    }
  }
}

}  // namespace game
