/*
 * Activation shows a gain label and starts a coroutine that makes pieces one after another; each
 * piece moves, shrinks and turns by itself until it is destroyed.
 */
#include "game/economy/ReceivedBurst.h"

#include "engine/Tween.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
#include "game/ui/FlyInTweens.h"

namespace game {

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

void ReceivedBurst::OnEnable() {
  if (Amount < 1) return;
  const char* label =
      ReceivedType == ReceivedItemType::COINS     ? ReceivedCoinsGainedScript::kCoinsPath
      : ReceivedType == ReceivedItemType::TICKETS ? ReceivedCoinsGainedScript::kTicketsPath
                                                  : nullptr;
  // A type without a label gets no pieces either.
  if (!label) return;
  ReceivedCoinsGainedScript::Show(label, Amount);
  StartCoroutine(Burst());
}

engine::Routine ReceivedBurst::Burst() {
  for (int i = 0; i < Bursts && BurstItem; ++i) {
    // The first piece comes without a wait.
    if (i > 0) co_await engine::WaitForSeconds(flyin::Range(kMinGap, kMaxGap));
    GameObject* piece = engine::Instantiate(BurstItem, transform());
    if (!piece) continue;
    piece->transform()->set_localPosition({0, 0, 0});
    piece->SetActive(true);
  }
}

void ReceivedBurstItem::Start() {
  engine::Transform* t = transform();
  const Vector3 at = t->position();
  Tweens::Move(t, {at.x + flyin::Range(-maxDiffX, maxDiffX), flyin::Range(fromY, toY), at.z}, time);
  // The shrink starts at half time: with time 1 it runs from 0.5 to 1 second and ends together
  // with the move and the turn.
  Tweens::Scale(t, {0, 0, 0}, time / 2).SetDelay(time / 2).SetEase(engine::Ease::InSine);
  engine::Ref<GameObject> self(gameObject());
  // The Ref is tested because the piece may be gone before its turn completes.
  flyin::Then(Tweens::RotateAround(t, {0, 0, 1}, flyin::Range(kMinTurn, kMaxTurn), time)
                  .SetEase(engine::Ease::InOutQuart),
              [self] {
                if (self) engine::Destroy(self.get());
              });
}

}  // namespace game
