/*
 * Sells further tries for tickets and shows the current price as a fan of cards. Show opens a turn
 * by resetting the use count and drawing the first fan; a tap enters Clicked, which asks the
 * currency for the tickets, and the answer lands in Spent, which messages the receiver and calls
 * Advance. Advance moves to the next price and either starts Drop, which throws the old cards off
 * and draws the new fan, or calls Fade. The flags animating and spending_ keep a second tap out
 * while cards fall or a spend is unanswered. Prices and balance are read afresh from
 * CurrencyManager at these steps.
 */
#include "game/quiz/GameTicket.h"

#include <memory>
#include <random>
#include <string>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Yielders.h"
#include "game/economy/CurrencyManager.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SlowDestroy.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

constexpr const char* kAnimationDone = "AnimationDone";
constexpr const char* kLostState = "TicketsLost";
constexpr float kLostSeconds = 1.2f;

// Both ends can come up, and low must not exceed high. The number comes from the world's own
// generator, not a local one.
int RandomBetween(int low, int high) {
  std::uniform_int_distribution<int> pick(low, high);
  return pick(engine::World::Current().random());
}

std::shared_ptr<const engine::AnimatorController> LostLabelController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kLostState;
    // The event sits at the very end of the 1.2 second state, so the label is put away after the
    // clip has run through.
    c->AddState(kLostState, kLostSeconds).AddEvent(kLostSeconds, kAnimationDone);
    return std::shared_ptr<const engine::AnimatorController>(std::move(c));
  }();
  return controller;
}

}  // namespace

// The name must stay the one LostLabelController gives its event, or the label would remain
// visible after its clip.
void GameTicketsLostAnimation::Awake() {
  Handle(kAnimationDone, &GameTicketsLostAnimation::AnimationDone);
}

void GameTicketsLostAnimation::AnimationDone() { gameObject()->SetActive(false); }

// 0 uses give the first price, 1 use the second, 2 or more the third; a negative count is taken as
// 0.
int GameTicket::PriceAfter(int uses) {
  const CurrencyState& record = CurrencyManager::Data();
  if (uses <= 0) return record.quizTicket1Price;
  if (uses == 1) return record.quizTicket2Price;
  return record.quizTicket3Price;
}

bool GameTicket::CanAfford(int price) const { return CurrencyManager::Tickets() >= price; }

void GameTicket::Awake() { Handle(messages::kClicked, &GameTicket::Clicked); }

void GameTicket::Start() {
  currentPrice = PriceAfter(0);
  AlphaScript* fader = GetComponent<AlphaScript>();
  if (!CanAfford(currentPrice)) {
    isClickable = false;
    shown = false;
    if (fader) fader->alpha = kFadedAlpha;
    return;
  }
  isClickable = true;
  shown = true;
  if (fader) fader->alpha = 1;
  // The wobble is for players who have used the button before: Clicked writes this pref on the
  // first accepted tap.
  if (engine::PlayerPrefs::GetInt(kUsedPref, 0) == 1) StartCoroutine(Attention());
}

void GameTicket::Update() {
  const int64_t tickets = CurrencyManager::Tickets();
  if (tickets == lastSeenTickets) return;
  if (TicketsText)
    TextMeshProAnimator::Init(TicketsText->gameObject(), tickets, kTicketsCountSeconds);
  // Recorded even when there is no label, so an unchanged balance ends the method at its first
  // check.
  lastSeenTickets = tickets;
}

engine::Routine GameTicket::Attention() {
  while (!clickedThisTime) {
    co_await Yielders::Get(static_cast<float>(RandomBetween(kAttentionMinWait, kAttentionMaxWait)));
    // Checked after the wait, since a tap or a spend may have come during it. The jump back to the
    // loop head ends the routine once clickedThisTime is set.
    if (clickedThisTime || !isClickable || CurrencyManager::Tickets() < 1) continue;
    engine::Transform* t = transform();
    // Four loops of 0.25 seconds last one second, less than the shortest wait of 4, so the scale
    // read here is the resting one and the growth does not add up over the rounds.
    const engine::Vector3 scale = t->localScale();
    // There and back twice.
    engine::Tweens::Scale(t, {scale.x * kAttentionScale, scale.y * kAttentionScale, scale.z},
                          kAttentionSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(4, engine::LoopType::Yoyo);
    engine::Tweens::RotateLocal(t, {0, 0, kAttentionAngle}, kAttentionSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(4, engine::LoopType::Yoyo);
  }
}

void GameTicket::Show() {
  clicks = 0;
  currentPrice = PriceAfter(0);
  for (auto& card : CurrentTickets) {
    if (!card) continue;
    if (auto* sprite = card->GetComponent<engine::SpriteRenderer>()) {
      sprite->set_alpha(1);
      engine::Tweens::Alpha(sprite, 0, kCardOutSeconds);
    }
    // The old card leaves the container before the new fan is drawn into it. Its destroy time of
    // 0.6 seconds outlasts the 0.5 second fade.
    card->transform()->SetParent(nullptr, true);
    card->AddComponent<SlowDestroy>()->Time = kCardDestroySeconds;
  }
  CurrentTickets.clear();
  const bool affordable = CanAfford(currentPrice);
  if (affordable && !shown)
    if (AlphaScript* fader = GetComponent<AlphaScript>())
      fader->Animate(fader->alpha, 1, kFadeSeconds);
  shown = true;
  if (!affordable) return;
  isClickable = true;
  DrawTickets();
}

// Lays out one card per ticket of the price. A price of 3 gives angles of 5, -12.5 and -30
// degrees, with turns starting after 0.25, 0.5 and 0.75 seconds; a price of 0 draws nothing.
void GameTicket::DrawTickets() {
  if (!Ticket || !TicketsContainer) return;
  engine::Transform* model = Ticket->transform();
  const auto* modelSprite = Ticket->GetComponent<engine::SpriteRenderer>();
  for (int i = 0; i < currentPrice; ++i) {
    engine::GameObject* card =
        engine::GameObject::Create(Ticket->name() + "(Clone)", TicketsContainer->transform());
    engine::Vector3 at = model->localPosition();
    at.z += kCardZStep * static_cast<float>(i);
    card->transform()->set_localPosition(at);
    card->transform()->set_localScale(model->localScale());
    auto* sprite = card->AddComponent<engine::SpriteRenderer>();
    if (modelSprite) {
      // The model itself stays inactive; its sprite, place and scale are copied, and the sorting
      // order rises by one per card so the fan overlaps in a fixed order.
      sprite->sprite = modelSprite->sprite;
      sprite->sortingOrder = modelSprite->sortingOrder + i;
    }
    sprite->set_alpha(0);
    card->SetActive(true);
    engine::Tweens::Alpha(sprite, 1, kCardInSeconds);
    engine::Tweens::RotateLocal(card->transform(),
                                {0, 0, kCardFirstAngle - kCardAngleStep * static_cast<float>(i)},
                                kCardTurnSeconds)
        .SetDelay(kCardTurnDelay + kCardTurnStep * static_cast<float>(i))
        .SetEase(engine::Ease::InOutSine);
    CurrentTickets.emplace_back(card);
  }
}

void GameTicket::Clicked() {
  if (animating || spending_) return;
  // A free try needs no ticket.
  if (!isClickable || (currentPrice > 0 && CurrencyManager::Tickets() < 1)) {
    Fade();
    return;
  }
  // Nothing here sets this back, so the Attention loop ends at its next check.
  clickedThisTime = true;
  engine::PlayerPrefs::SetInt(kUsedPref, 1);
  if (Finger) {
    engine::Destroy(Finger.get());
    Finger = nullptr;
  }
  ParameterPassing::PutResult(kRefreshAchievementsResult, "1");
  // Written before the spend because Advance replaces currentPrice; Drop shows the label later and
  // it must still name the amount paid.
  if (TicketsLostText) TicketsLostText->text = "-" + std::to_string(currentPrice);

  if (!EventReceiver) {
    engine::Debug::LogError(kNoReceiverLog);
    Advance();
    return;
  }
  // A free try has nothing to spend, and the currency takes no change of 0.
  if (currentPrice <= 0) {
    Spent(true);
    return;
  }
  // The try is the host's, and the turn moves on to the next price, only
  // once the backend has taken the tickets: a refused spend is rolled back
  // and buys nothing. Taps wait for the answer.
  spending_ = true;
  engine::Ref<GameTicket> self(this);
  CurrencyManager::AddTickets(-currentPrice, true, [self](bool ok) {
    if (!self) return;
    // Cleared on success and refusal alike, or the button would ignore taps from then on.
    self->spending_ = false;
    self->Spent(ok);
  });
}

// A refusal leaves clicks and currentPrice as they were, so the same use can be tapped again at
// the same price.
void GameTicket::Spent(bool ok) {
  if (!ok) {
    engine::Debug::LogWarning(kRefusedLog);
    return;
  }
  if (EventReceiver) EventReceiver->SendMessage(kUseTicketMessage);
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayQZTicketSound(1, 0);
  Advance();
}

void GameTicket::Advance() {
  // Counted before the price is read: after the first use clicks is 1, and it is the second price
  // that decides between a new fan and the fade.
  ++clicks;
  currentPrice = PriceAfter(clicks);
  if (CanAfford(currentPrice)) {
    animating = true;
    StartCoroutine(Drop());
  } else {
    Fade();
  }
}

engine::Routine GameTicket::Drop() {
  for (auto& card : CurrentTickets) {
    if (!card) continue;
    // The body makes the card fall under gravity after a random throw: -5 to 4 sideways, 5 to 7
    // upward, with a spin of -40 to 39.
    auto* body = card->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = kCardGravity;
    body->set_velocity(
        {static_cast<float>(RandomBetween(-5, 4)), static_cast<float>(RandomBetween(5, 7))});
    body->set_angularVelocity(static_cast<float>(RandomBetween(-40, 39)));
  }
  co_await Yielders::Get(kDropWait);
  if (TicketsLost) TicketsLost->SetActive(true);
  co_await Yielders::Get(kDropWait);
  for (auto& card : CurrentTickets)
    if (card) engine::Destroy(card.get());
  CurrentTickets.clear();
  // The balance may have changed during the two waits, so the price is checked again. After the
  // third use no new fan is drawn.
  if (!CanAfford(currentPrice) || clicks > 2) {
    animating = false;
    co_return;
  }
  DrawTickets();
  // Taps stay refused while the fan opens, 0.25 seconds per card, so 0.75 seconds for a price of
  // 3.
  co_await Yielders::Get(kDrawWaitPerCard * static_cast<float>(currentPrice));
  animating = false;
}

void GameTicket::Fade() {
  // A button that is faded already skips the animation, which would otherwise jump back to full
  // alpha first.
  if (shown)
    if (AlphaScript* fader = GetComponent<AlphaScript>())
      fader->Animate(1, kFadedAlpha, kFadeSeconds);
  isClickable = false;
  shown = false;
}

GameTicket* GameTicket::Build(engine::Transform* parent, engine::GameObject* receiver) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kObjectName, parent);
  root->AddComponent<engine::SpriteRenderer>();
  root->AddComponent<engine::BoxCollider2D>()->size = {1.6f, 1.6f};
  root->AddComponent<AlphaScript>();
  auto* button = root->AddComponent<GameTicket>();
  button->EventReceiver = receiver;

  GameObject* container = GameObject::Create("TicketsContainer", root->transform());
  button->TicketsContainer = container;
  GameObject* card = GameObject::Create("Ticket", container->transform());
  card->AddComponent<engine::SpriteRenderer>()->sprite =
      std::make_shared<engine::Sprite>(engine::Sprite{"Ticket", nullptr});
  // This card is the model DrawTickets copies from, so it stays hidden.
  card->SetActive(false);
  button->Ticket = card;

  GameObject* total = GameObject::Create("TicketsText", root->transform());
  total->transform()->set_localPosition({0, -1.1f, 0});
  button->TicketsText = total->AddComponent<engine::TextLabel>();
  button->TicketsText->text = std::to_string(CurrencyManager::Tickets());
  // Matches the text just written, so the first Update sees no change and starts no count.
  button->lastSeenTickets = CurrencyManager::Tickets();

  GameObject* lost = GameObject::Create("TicketsLost", root->transform());
  lost->transform()->set_localPosition({0, 1.2f, 0});
  lost->AddComponent<engine::Animator>()->set_controller(LostLabelController());
  lost->AddComponent<GameTicketsLostAnimation>();
  button->TicketsLostText = lost->AddComponent<engine::TextLabel>();
  lost->SetActive(false);
  button->TicketsLost = lost;

  GameObject* finger = GameObject::Create("Finger", root->transform());
  finger->transform()->set_localPosition({0.8f, -0.8f, 0});
  finger->AddComponent<engine::SpriteRenderer>();
  button->Finger = finger;
  return button;
}

}  // namespace game
