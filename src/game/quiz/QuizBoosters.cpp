/*
 * Runs a booster button from tap to effect. Clicked either opens the shop or marks the button used
 * and asks CurrencyManager to take one booster; the effect message goes out only from the reply,
 * if the spend succeeded and the question still takes answers. SetColor derives look, clickability
 * and collider from the stock and the quiz state, so it has to run again when one of these
 * changes. The subclasses supply the type, the messages and the steps around the effect.
 */
#include "game/quiz/QuizBoosters.h"

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/common/BoosterTypes.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"
#include "game/economy/BuyBoostersPopup.h"
#include "game/economy/CurrencyManager.h"
#include "game/quiz/QuestionController.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ButtonShine.h"
#include "game/ui/TextMeshProAnimator.h"

namespace game {
namespace {

void PauseClockSound() {
  if (AudioHandler* audio = AudioHandler::Instance(); audio && audio->clock5Source)
    audio->clock5Source->Pause();
}

}  // namespace

const char* Booster5050::Type() const { return BoosterTypes::Booster5050; }
const char* BoosterFreeze::Type() const { return BoosterTypes::BoosterFreeze; }
const char* BoosterBullseye::Type() const { return BoosterTypes::BoosterBullseye; }

void QuizBoosterButton::Awake() { Handle(messages::kClicked, &QuizBoosterButton::Clicked); }

void QuizBoosterButton::OnEnable() {
  if (isOnSingleQuestion && !Owned()) SetColor();
}

// Polls the stock and starts the count animation only on a change, so it is not restarted on every
// frame.
void QuizBoosterButton::Update() {
  const int64_t owned = CurrencyManager::GetBoosters(Type());
  if (owned == lastSeenBoosters) return;
  if (BoostersText) TextMeshProAnimator::Init(BoostersText->gameObject(), owned, kCountSeconds);
  lastSeenBoosters = owned;
}

bool QuizBoosterButton::Owned() const { return CurrencyManager::GetBoosters(Type()) > 0; }

bool QuizBoosterButton::QuizPaused() const {
  return BlockedByPause() && questionController && questionController->timeIsPaused;
}

void QuizBoosterButton::Look(bool usable) {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>())
    sprite->sprite = usable ? normalSprite : fadedSprite;
  if (circleSprite) circleSprite->sprite = usable ? normalCircleSprite : fadedCircleSprite;
}

void QuizBoosterButton::SetButtonUp(bool up) {
  if (auto* animator = GetComponent<engine::Animator>();
      animator && animator->HasParameter(kButtonUpBool))
    animator->SetBool(kButtonUpBool, up);
}

// A used button is unusable whatever the stock. An unused one with stock is usable, even during a
// pause. With no stock it stays tappable only while a tap can still open the shop: in a quiz, not
// yet offered and not held by QuizPaused. So stock 0 at the start of a quiz gives a normal look,
// and after the offer a faded one.
void QuizBoosterButton::SetColor() {
  const bool offered = questionController && questionController->hasOpenedBuyBoosters;
  const bool usable = !((!Owned() || hasBeenUsed) &&
                        (offered || isOnSingleQuestion || hasBeenUsed || QuizPaused()));
  Look(usable);
  if (auto* shine = GetComponent<ButtonShine>()) {
    if (!usable)
      shine->Stop();
    else if (shine->isActiveAndEnabled())
      shine->Enable();
  }
  isClickable = usable;
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->set_enabled(isClickable);
}

// The run number must match and clicks must still be allowed, because a reply can come after the
// answer but before the next question. Without a controller there is nothing to compare, and the
// reply is accepted.
bool QuizBoosterButton::StillOn(int question) const {
  return !questionController ||
         (questionController->QuestionRun() == question && questionController->mayClick);
}

void QuizBoosterButton::Reset() {
  // Resetting now would allow a second tap while the first spend is unanswered; the reply handler
  // calls Reset itself when it arrives too late.
  if (spendPending_) return;
  hasBeenUsed = false;
  SetButtonUp(false);
  SetColor();
}

void QuizBoosterButton::Clicked() {
  if (!isClickable) return;
  auto* collider = GetComponent<engine::Collider2D>();
  QuestionController* quiz = questionController.get();
  if (!isOnSingleQuestion && !Owned() && quiz && !quiz->hasOpenedBuyBoosters && !QuizPaused()) {
    // The one shop offer of this quiz; the question waits meanwhile.
    quiz->timeIsPaused = true;
    BuyBoostersPopup::Show(Type(), true);
    Look(false);
    if (collider) collider->set_enabled(false);
    // Set before SetColor, which reads it: with no stock the button now comes out unusable.
    quiz->hasOpenedBuyBoosters = true;
    SetColor();
    PauseClockSound();
    return;
  }
  if (!Owned()) return;
  // Blocked at once, before the reply, so that one tap spends one booster; only the faded look
  // waits for FadeDelay.
  isClickable = false;
  hasBeenUsed = true;
  if (collider) collider->set_enabled(false);
  StartCoroutine(FadeDelay());
  SetButtonUp(true);
  if (!EventReceiver) {
    engine::Debug::LogError(NoReceiverLog());
    return;
  }
  engine::Ref<QuizBoosterButton> self(this);
  // Remembered at the tap, so the reply can tell whether the quiz has moved on.
  const int question = quiz ? quiz->QuestionRun() : 0;
  // Raised before the call, so that even a callback run immediately would leave it cleared.
  spendPending_ = true;
  CurrencyManager::AddBoosters(Type(), -1, [self, question](bool ok) {
    // The button may have been destroyed while the reply was under way.
    if (!self) return;
    self->spendPending_ = false;
    // The button stays marked as used after a refusal, until the next Reset.
    if (!ok) {
      engine::Debug::LogWarning(std::string("The ") + self->Type() +
                                " booster's spend was refused; nothing is applied");
      return;
    }
    if (!self->StillOn(question)) {
      // The reply came after its question was answered. The booster stays
      // spent on the backend: a late network costs the player that one, and
      // applying it to another question would be worse.
      engine::Debug::Log(std::string("The ") + self->Type() +
                         " booster's spend came after its question: not applied");
      // The question now on screen may take a booster of its own.
      if (self->questionController && self->questionController->mayClick) self->Reset();
      return;
    }
    // The order matters: BeforeUse prepares the question, the message applies the effect, and Used
    // follows with sound and refreshes.
    self->BeforeUse();
    if (self->EventReceiver) self->EventReceiver->SendMessage(self->UseMessage());
    self->Used();
  });
}

engine::Routine QuizBoosterButton::FadeDelay() {
  co_await Yielders::Get(kFadeDelaySeconds);
  Look(false);
  if (auto* shine = GetComponent<ButtonShine>()) shine->Stop();
}

void Booster5050::Used() {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayQZTicketSound(1, 0.1f);
}

void BoosterFreeze::Used() {
  if (audioSource) audioSource->Play();
  // The 50/50's look depends on timeIsPaused, so it is worked out again once the freeze message
  // has been sent.
  if (auto* fifty = engine::FindObjectOfType<Booster5050>()) fifty->SetColor();
}

// Turns the answer buttons off and pauses the time before the bullseye message arrives. The pause
// message differs between a single question and a quiz.
void BoosterBullseye::BeforeUse() {
  if (!EventReceiver) return;
  EventReceiver->SendMessage(kClickableMessage, false);
  EventReceiver->SendMessage(isOnSingleQuestion ? kStreetPauseMessage : kQuizPauseMessage, true);
}

void BoosterBullseye::Used() {
  if (audioSource) audioSource->Play();
}

// Picks the tuning by the safe area's width over height. The rows run from widest to narrowest and
// the first whose minimum is met wins: 16:9 is about 1.78, misses 2.11 and takes the second row,
// so button 1 gets speed 45, gravity 5.4 and angle -343.77. Below 1.28, or with a height of zero,
// the bolt keeps its present values.
void Booster5050Bolt::SetValues(int value) {
  if (value < 0 || value > 3) return;
  const engine::Rect area = TrekvaleManager::SafeArea();
  const float aspect = area.height > 0 ? area.width / area.height : 0;
  struct Row {
    float minAspect;
    float speed[4];
    float gravity[4];
  };
  static constexpr Row kRows[] = {
      {2.1111112f, {0, 0, 0, 0}, {4.7f, 4.6f, 5.5f, 6.2f}},
      {1.4705882f, {68, 45, 69, 65}, {6, 5.4f, 7, 8.3f}},
      {1.28f, {47, 28, 50, 41}, {4.7f, 4.3f, 5.9f, 6.4f}},
  };
  static constexpr float kAngles[] = {-311.59f, -343.77f, -311.59f, -348.2f};
  for (const Row& row : kRows) {
    if (aspect < row.minAspect) continue;
    startSpeed = row.speed[value];
    gravityModifier = row.gravity[value];
    // Only z is replaced; the other two angles stay as they were set.
    engine::Vector3 euler = transform()->localEulerAngles();
    euler.z = kAngles[value];
    transform()->set_localEulerAngles(euler);
    return;
  }
}

}  // namespace game
