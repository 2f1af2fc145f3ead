/*
 * Gives the shared shower its coin timings and amounts, and drives each coin from its drop to its
 * end. A coin's Start runs the drop and the sideways slide side by side; the end of the slide
 * calls Fly, and the end of the flight destroys the coin. One flag shared by the coins lets a
 * single one of them play the falling sound.
 */
#include "game/economy/ReceivedCoinsScript.h"

#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/WorldState.h"
#include "game/economy/ReceivedItemScript.h"
#include "game/economy/ShowerPieces.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/FlyInTweens.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector3;

struct CoinSound {
  bool played = false;
};

constexpr ReceivedShowerScript::Timing kTiming{
    .pieceName = ReceivedCoinsScript::kPieceName,
    .parentName = ReceivedCoinsScript::kParentName,
    .gainedPath = ReceivedCoinsScript::kGainedPath,
    .pieceGap = ReceivedCoinsScript::kPieceGap,
    .labelWait = ReceivedCoinsScript::kLabelWait,
    .refreshWait = ReceivedCoinsScript::kRefreshWait,
    .endWait = 0,
    .endDelay = ReceivedCoinsScript::kEndDelay,
    .firstSoundPlayed = &ReceivedCoinsScript::FirstSoundPlayed};

}  // namespace

ReceivedCoinsScript::ReceivedCoinsScript() : ReceivedShowerScript(kTiming) {}

bool& ReceivedCoinsScript::FirstSoundPlayed() { return engine::State<CoinSound>().played; }

int ReceivedCoinsScript::PieceCount(int64_t amount) {
  return ShowerPieceCount(amount, kFullAmount);
}

// The amount is kept for the label, while the piece count is worked out from it: 250 coins give 5
// + 7.5 = 12.5, so 12 pieces.
void ReceivedCoinsScript::SetCoins(int64_t amount) {
  addedCoins = amount;
  coins = PieceCount(amount);
}

// The link back to the shower is how the coin finds its target in Fly.
void ReceivedCoinsScript::Dress(GameObject* piece) {
  piece->AddComponent<ReceivedCoinScript>()->shower = this;
}

ReceivedCoinsScript* ReceivedCoinsScript::Build(engine::Transform* parent, GameObject* root) {
  return BuildShower<ReceivedCoinsScript>(parent, root);
}

void ReceivedCoinScript::Start() {
  if (!ReceivedCoinsScript::FirstSoundPlayed()) {
    // Set before playing, so the coins that start later stay silent.
    ReceivedCoinsScript::FirstSoundPlayed() = true;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCoinsFallingSound();
  }
  engine::Transform* t = transform();
  const float drop = flyin::Range(kDropMinSeconds, kDropMaxSeconds);
  Tweens::MoveY(t, flyin::Range(kDropFromY, kDropToY), drop)
      .SetDelay(flyin::Range(0, kMaxStartDelay))
      .SetEase(engine::Ease::OutBounce);
  Ref<ReceivedCoinScript> self(this);
  // The slide lasts 1.2 times the drop, so a drop of 1.5 seconds goes with a slide of 1.8; each
  // has its own random delay.
  flyin::Then(Tweens::MoveX(t, flyin::Range(-kSlideX, kSlideX), kSlideStretch * drop)
                  .SetDelay(flyin::Range(0, kMaxStartDelay))
                  .SetEase(engine::Ease::OutSine),
              [self] {
                if (self) self->Fly();
              });
}

void ReceivedCoinScript::Fly() {
  GameObject* target = shower ? shower->Target.get() : nullptr;
  // The coin keeps its own depth; without a target it flies to the middle, at x and y zero.
  const Vector3 to = RewardTargetPoint(target, gameObject(), transform()->position().z);
  Ref<GameObject> self(gameObject());
  flyin::Then(Tweens::Move(transform(), to, flyin::Range(kFlyMinSeconds, kFlyMaxSeconds))
                  .SetDelay(flyin::Range(kFlyMinSeconds, kFlyMaxSeconds))
                  .SetEase(engine::Ease::InSine),
              [self] {
                if (self) engine::Destroy(self.get());
              });
}

}  // namespace game
