#include "game/economy/ReceivedTicketsScript.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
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

struct TicketSound {
  bool played = false;
};

std::shared_ptr<const engine::AnimatorController> TicketController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "ReceivedTicket";
    c->AddState(ReceivedTicketsScript::kAnimationState, 1, true);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

}  // namespace

bool& ReceivedTicketsScript::FirstSoundPlayed() { return engine::State<TicketSound>().played; }

int ReceivedTicketsScript::PieceCount(int64_t amount) {
  return ShowerPieceCount(amount, kFullAmount);
}

void ReceivedTicketsScript::SetTickets(int64_t amount) {
  addedTickets = amount;
  tickets = PieceCount(amount);
}

void ReceivedTicketsScript::OnEnable() {
  FirstSoundPlayed() = false;
  StartCoroutine(Shower());
}

engine::Routine ReceivedTicketsScript::Shower() {
  co_await engine::NextFrame{};
  for (int i = 0; i < tickets && Ticket && TicketParent; ++i) {
    GameObject* piece =
        MakeShowerPiece(*Ticket, TicketParent->transform(), std::string(kPieceName) + "(Clone)");
    piece->AddComponent<engine::Animator>()->set_controller(TicketController());
    GameObject* trail = GameObject::Create("Trail", piece->transform());
    trail->AddComponent<engine::ParticleSystem>();
    piece->AddComponent<ReceivedTicketScript>()->shower = this;
    co_await engine::NextFrame{};
  }
  started = true;
  co_await engine::WaitForSeconds(kLabelWait);
  ReceivedCoinsGainedScript::Show(kGainedPath, addedTickets);
  co_await engine::WaitForSeconds(kRefreshWait);
  if (CurrencyManager::Instance()) CurrencyManager::Refresh(true);
}

void ReceivedTicketsScript::Update() {
  if (!started || stopped || !TicketParent || TicketParent->transform()->childCount() != 1) return;
  stopped = true;
  StartCoroutine(End());
}

engine::Routine ReceivedTicketsScript::End() {
  co_await engine::WaitForSeconds(kEndWait);
  engine::Destroy(ReceivedItem ? ReceivedItem.get() : gameObject(), kEndDelay);
}

ReceivedTicketsScript* ReceivedTicketsScript::Build(engine::Transform* parent, GameObject* root) {
  GameObject* o = GameObject::Create(kObjectName, parent);
  o->SetActive(false);
  auto* shower = o->AddComponent<ReceivedTicketsScript>();
  shower->ReceivedItem = root;
  GameObject* pieces = GameObject::Create(kParentName, o->transform());
  shower->TicketParent = pieces;
  GameObject* ticket = GameObject::Create(kPieceName, pieces->transform());
  ticket->SetActive(false);
  ticket->transform()->set_localPosition({0, 6, -0.5f});
  auto* sprite = ticket->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = std::make_shared<engine::Sprite>(engine::Sprite{kPieceName, nullptr});
  shower->Ticket = ticket;
  return shower;
}

void ReceivedTicketScript::Start() {
  if (!ReceivedTicketsScript::FirstSoundPlayed()) {
    ReceivedTicketsScript::FirstSoundPlayed() = true;
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayTicketsFallingSound();
  }
  if (auto* animator = GetComponent<engine::Animator>())
    animator->Play(ReceivedTicketsScript::kAnimationState, flyin::Range(0, kMaxNormalizedStart));
  engine::Transform* t = transform();
  Vector3 at = t->position();
  at.x = flyin::Range(-kSpreadX, kSpreadX);
  t->set_position(at);
  fallingTime = flyin::Range(kMinDrift, kMaxDrift);
  falling = Tweens::Move(
      t, {at.x + flyin::Range(-kDriftX, kDriftX), flyin::Range(-kDriftY, kDriftY), kDriftZ},
      fallingTime);
  StartCoroutine(Flutter());
}

engine::Routine ReceivedTicketScript::Flutter() {
  co_await engine::WaitForSeconds(fallingTime);
  falling.Kill();
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->emission.enabled = false;
    particles->main.simulationSpeed = kParticleSpeed;
  }
  const float wait = flyin::Range(kMinWait, kMaxWait);
  const float fly = flyin::Range(kMinFly, kMaxFly);
  engine::Transform* t = transform();
  Tweens::Scale(t, t->localScale() * kShrunkScale, fly)
      .SetDelay(wait)
      .SetEase(engine::Ease::InSine);
  GameObject* target = shower ? shower->Target.get() : nullptr;
  Tweens::Move(t, RewardTargetPoint(target, gameObject(), t->position().z), fly)
      .SetDelay(wait)
      .SetEase(engine::Ease::InSine);
  engine::Destroy(gameObject(), wait + fly + kDestroyMargin);
}

}  // namespace game
