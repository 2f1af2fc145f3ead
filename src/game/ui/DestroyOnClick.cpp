#include "game/ui/DestroyOnClick.h"

#include "game/common/Yielders.h"

namespace game {
namespace {
engine::Routine DestroyLater(engine::Ref<engine::GameObject> target) {
  co_await Yielders::Get(0.04f);
  if (target) engine::Destroy(target.get());
}
}  // namespace

void DestroyOnClick::Awake() { Handle("Clicked", &DestroyOnClick::Clicked); }

void DestroyOnClick::Clicked() {
  if (!objectToDestroy) return;
  if (makeShortDelayBeforeDestroying)
    StartCoroutine(DestroyLater(objectToDestroy));
  else
    engine::Destroy(objectToDestroy.get());
}

}  // namespace game
