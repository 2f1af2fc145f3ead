#include "game/economy/ReceivedCoinsScript.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/WorldState.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ReceivedCoinsGainedScript.h"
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

}  // namespace

bool& ReceivedCoinsScript::FirstSoundPlayed() { return engine::State<CoinSound>().played; }

int ReceivedCoinsScript::PieceCount(int64_t amount) {
  return ShowerPieceCount(amount, kFullAmount);
}

void ReceivedCoinsScript::SetCoins(int64_t amount) {
  addedCoins = amount;
  coins = PieceCount(amount);
}

void ReceivedCoinsScript::OnEnable() {
  FirstSoundPlayed() = false;
  StartCoroutine(Shower());
}

engine::Routine ReceivedCoinsScript::Shower() {
  co_await engine::NextFrame{};
  for (int i = 0; i < coins && Coin && CoinParent; ++i) {
    GameObject* piece =
        MakeShowerPiece(*Coin, CoinParent->transform(), std::string(kPieceName) + "(Clone)");
    piece->AddComponent<ReceivedCoinScript>()->shower = this;
    co_await engine::WaitForSeconds(kPieceGap);
  }
  started = true;
  co_await engine::WaitForSeconds(kLabelWait);
  ReceivedCoinsGainedScript::Show(kGainedPath, addedCoins);
  co_await engine::WaitForSeconds(kRefreshWait);
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
}

void ReceivedCoinsScript::Update() {
  if (!started || stopped || !CoinParent || CoinParent->transform()->childCount() != 1) return;
  stopped = true;
  engine::Destroy(ReceivedItem ? ReceivedItem.get() : gameObject(), kEndDelay);
}

ReceivedCoinsScript* ReceivedCoinsScript::Build(engine::Transform* parent, GameObject* root) {
  GameObject* o = GameObject::Create(kObjectName, parent);
  o->SetActive(false);
  auto* shower = o->AddComponent<ReceivedCoinsScript>();
  shower->ReceivedItem = root;
  GameObject* pieces = GameObject::Create(kParentName, o->transform());
  shower->CoinParent = pieces;
  GameObject* coin = GameObject::Create(kPieceName, pieces->transform());
  coin->SetActive(false);
  coin->transform()->set_localPosition({0, 6, -0.5f});
  auto* sprite = coin->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{kPieceName, nullptr});
  shower->Coin = coin;
  return shower;
}

void ReceivedCoinScript::Start() {
  if (!ReceivedCoinsScript::FirstSoundPlayed()) {
    ReceivedCoinsScript::FirstSoundPlayed() = true;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCoinsFallingSound();
  }
  engine::Transform* t = transform();
  const float drop = flyin::Range(kDropMinSeconds, kDropMaxSeconds);
  Tweens::MoveY(t, flyin::Range(kDropFromY, kDropToY), drop)
      .SetDelay(flyin::Range(0, kMaxStartDelay))
      .SetEase(engine::Ease::OutBounce);
  Ref<ReceivedCoinScript> self(this);
  flyin::Then(Tweens::MoveX(t, flyin::Range(-kSlideX, kSlideX), kSlideStretch * drop)
                  .SetDelay(flyin::Range(0, kMaxStartDelay))
                  .SetEase(engine::Ease::OutSine),
              [self] {
                if (self) self->Fly();
              });
}

void ReceivedCoinScript::Fly() {
  GameObject* target = shower ? shower->Target.get() : nullptr;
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
