/*
 * Runs the whole animation from one coroutine laid over delayed tweens. Show only makes and places
 * the copy; Start then launches Play and books the object's destruction. Play waits out the
 * growing and drifting, sends the key to the HUD and reports it through ChestsManager at the end
 * of the flight.
 */
#include "game/events/ChestKeyReceived.h"

#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "game/city/ChestMenuItem.h"
#include "game/city/ChestsManager.h"
#include "game/common/Yielders.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/ui/CityHUD.h"

namespace game {
namespace {

// Where the key lands: the HUD chest button's details icon, as the top
// camera shows it; none without a chest button.
engine::GameObject* Target() {
  CityHUD* hud = CityHUD::Instance();
  auto* item = hud && hud->Chest ? hud->Chest->GetComponent<ChestMenuItem>() : nullptr;
  if (!item || !item->ChestButton || !item->ChestButton->DetailsIcon) return nullptr;
  return item->ChestButton->DetailsIcon->gameObject();
}

}  // namespace

ChestKeyReceived* ChestKeyReceived::Show(engine::Vector3 position) {
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  if (!prefab) return nullptr;
  engine::GameObject* obj = engine::Instantiate(prefab);
  if (!obj) return nullptr;
  obj->transform()->set_position({position.x, position.y, kDepth});
  return obj->GetComponent<ChestKeyReceived>();
}

engine::GameObject* ChestKeyReceived::BuildTemplate() {
  engine::GameObject* obj = engine::GameObject::Create(kObjectName);
  obj->AddComponent<ChestKeyReceived>();
  return obj;
}

void ChestKeyReceived::Start() {
  StartCoroutine(Play());
  // The lifetime has to outlast the report: Play gets there after 2 + 1 = 3 seconds, and the
  // object goes at 4.
  engine::Destroy(gameObject(), kLifetime);
}

engine::Routine ChestKeyReceived::Play() {
  engine::Transform* t = transform();
  engine::Tweens::Scale(t, t->localScale() * kGrowScale, kGrowSeconds)
      .SetDelay(kGrowAfter)
      .SetEase(engine::Ease::OutExpo);
  engine::Tweens::MoveX(t, t->position().x - kDriftLeft, kDriftSeconds)
      .SetDelay(kDriftAfter)
      .SetEase(engine::Ease::InOutSine);
  // Both tweens above are over by then: growing runs from 0.4 to 0.8 seconds, drifting from 0.1 to
  // 1.3.
  co_await Yielders::Get(kFlyAfter);
  if (engine::GameObject* target = Target())
    engine::Tweens::Move(t, RewardTargetPoint(target, gameObject(), kDepth), kFlySeconds)
        .SetEase(engine::Ease::InOutSine);
  // Without a target the key shrinks where it is and is still reported.
  engine::Tweens::Scale(t, {0, 0, 0}, kFlySeconds).SetEase(engine::Ease::InOutSine);
  co_await Yielders::Get(kFlySeconds);
  reported_ = true;
  ChestsManager::EarnedKey();
}

}  // namespace game
