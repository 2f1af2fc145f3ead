/*
 * Gives the shared shower its ticket timing and turns each clone into a ticket that moves by
 * itself. A ticket picks a random place, drifts for some seconds, then shrinks while flying to the
 * shower's target and destroys itself. That last step matters to the shower, which ends the
 * overlay when no ticket is left.
 */
#include "game/economy/ReceivedTicketsScript.h"

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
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

struct TicketSound {
  bool played = false;
};

// Built on the first call and then shared by all tickets.
std::shared_ptr<const engine::AnimatorController> TicketController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "ReceivedTicket";
    c->AddState(ReceivedTicketsScript::kAnimationState, 1, true);
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// The totals reload 1 + 2.5 = 3.5 s after the last ticket is made. The overlay outlasts that: a
// ticket lives at least 3 + 0.1 + 0.5 + 0.01 s, and 0.2 + 4 s follow.
constexpr ReceivedShowerScript::Timing kTiming{
    .pieceName = ReceivedTicketsScript::kPieceName,
    .parentName = ReceivedTicketsScript::kParentName,
    .gainedPath = ReceivedTicketsScript::kGainedPath,
    // One frame apart.
    .pieceGap = 0,
    .labelWait = ReceivedTicketsScript::kLabelWait,
    .refreshWait = ReceivedTicketsScript::kRefreshWait,
    .endWait = ReceivedTicketsScript::kEndWait,
    .endDelay = ReceivedTicketsScript::kEndDelay,
    .firstSoundPlayed = &ReceivedTicketsScript::FirstSoundPlayed};

}  // namespace

ReceivedTicketsScript::ReceivedTicketsScript() : ReceivedShowerScript(kTiming) {}

bool& ReceivedTicketsScript::FirstSoundPlayed() { return engine::State<TicketSound>().played; }

int ReceivedTicketsScript::PieceCount(int64_t amount) {
  return ShowerPieceCount(amount, kFullAmount);
}

// Belongs before the shower is switched on, since the loop reads the piece count on every pass;
// otherwise 10 tickets fall for an amount of 0.
void ReceivedTicketsScript::SetTickets(int64_t amount) {
  addedTickets = amount;
  tickets = PieceCount(amount);
}

void ReceivedTicketsScript::Dress(GameObject* piece) {
  piece->AddComponent<engine::Animator>()->set_controller(TicketController());
  GameObject* trail = GameObject::Create("Trail", piece->transform());
  trail->AddComponent<engine::ParticleSystem>();
  piece->AddComponent<ReceivedTicketScript>()->shower = this;
}

ReceivedTicketsScript* ReceivedTicketsScript::Build(engine::Transform* parent, GameObject* root) {
  return BuildShower<ReceivedTicketsScript>(parent, root);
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
  // Only x is random, from -5 to 5; the height stays as it was. The drift adds up to 2 either way,
  // so a ticket ends between -7 and 7.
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
  // Ends the drift before the flight starts to move the same transform.
  falling.Kill();
  for (auto* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->emission.enabled = false;
    particles->main.simulationSpeed = kParticleSpeed;
  }
  // Both tweens and the destruction use the same two numbers, so shrinking and flight end together
  // and the ticket goes 0.01 s later: 1.61 s from here at the latest.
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
