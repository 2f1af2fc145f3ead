/*
 * Runs a round of the slicing job: a countdown opens play, Update throws an object each time a
 * drawn interval has passed, and pausing leads to the end popup. Thrown objects report back
 * through addCash, addToBowl and removeCashAsPunishmentAndBlink, so this class owns the effects of
 * a cut. isPaused gates the throwing, and maySlice, which SliceObject checks before a cut, follows
 * it frame by frame. Start has to run before the first throw, as it fills SpawnObjects and
 * Punishment.
 */
#include "game/minigames/action/slice/SliceController.h"

#include <iterator>
#include <random>

#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/AlphaScript.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kSoundFadeSeconds = 1;

}  // namespace

// The first match wins, so the rows must stay sorted from the highest fromRatio down. A ratio of
// 0.5 passes over 0.85, 0.7 and 0.55 and takes the 0.4 row, 0.4 to 1 s.
const SliceController::IntervalRow& SliceController::IntervalFor(float ratio) {
  for (const IntervalRow& row : kIntervals)
    if (ratio >= row.fromRatio) return row;
  return kIntervals[std::size(kIntervals) - 1];
}

// Adding 10 before dividing by 20 does the rounding: 30 coins give 40 / 20 = 2, "0.2kg", and 29
// give 1, "0.1kg". The sum is 64-bit so that the largest cash can't overflow; negative cash shows
// as "0.0kg".
std::string SliceController::ScaleText(int32_t cash) {
  // Tenths of a kilogram, a coin being 0.005 kg; whole numbers, so that a
  // half such as 0.15 rounds up and not to the nearest binary fraction.
  const int64_t tenths = (int64_t{cash < 0 ? 0 : cash} + 10) / 20;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "kg";
}

void SliceController::Awake() {
  Handle(kStartGame, &SliceController::StartGame);
  Handle(kPauseGame, &SliceController::PauseGame);
  Handle(kContinueGame, &SliceController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void SliceController::Start() {
  PrepareIntro(*this);
  ClearJobParameters();
  if (!CashCounter) CashCounter = GetComponent<CashCounterScript>();
  if (CashCounter) {
    CashCounter->SetSuccessSalary(MinSuccessSalary, JobLevel, -1);
    if (CashCounter->GameTimer) CashCounter->GameTimer->SetTimer(gameObject(), RoundTime);
  }
  SpawnObjects = {sliceObjectLink1, sliceObjectLink2, sliceObjectLink3, sliceObjectLink4,
                  avoidObjectLink1};
  engine::Time::set_timeScale(1);
  // Holds Update back until the countdown in Resume has finished.
  isPaused = true;
  if (scaleText) scaleText->text = kEmptyScaleText;
  timeNext = 0;
  // Worked out once, so a later change of SalaryPerItem doesn't reach it. At a salary of 3 an
  // obstacle costs 15.
  Punishment = kPunishmentItems * SalaryPerItem;
}

void SliceController::StartGame() {
  HideIntro(*this);
  Resume();
}

void SliceController::ContinueGame(int seconds) {
  SetGameTimer(*this, seconds);
  Resume();
}

// Serves both the first start and a continued game. The flags change only when the countdown is
// over, so nothing is thrown during it. timeNext and timePassed are left alone, so an interval cut
// short by a pause goes on where it stopped.
void SliceController::Resume() {
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<SliceController>(this)] {
        // The countdown may outlast the controller, hence the reference that is checked and not a
        // bare pointer.
        if (!self) return;
        StartGameTimer(*self);
        // Lets the next PauseGame bring up the end popup again.
        self->ending_ = false;
        self->isPaused = false;
        self->maySlice = true;
        ShowJobExit(*self, true);
        self->FadeSoundIn();
      },
      false);
}

void SliceController::FadeSoundIn() {
  FadeVolume(soundTween_, BackgroundSound, kSoundLow, 1, kSoundFadeSeconds);
}

void SliceController::PauseGame() {
  isPaused = true;
  maySlice = false;
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  // A second pause before play resumes would start another PauseGameDelay and show the popup
  // twice.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(PauseGameDelay());
}

// Polls until the salary bar has stopped filling, so the popup doesn't cover a count still in
// progress.
engine::Routine SliceController::PauseGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  ShowTimedEndPopup(*this, ExtraTime);
}

void SliceController::Update() {
  if (isPaused) {
    maySlice = false;
    return;
  }
  maySlice = true;
  timePassed += static_cast<float>(engine::Time::deltaTime());
  // throwFruit leaves 0 here, so the interval is drawn on the frame after a throw, from the time
  // left at that moment.
  if (timeNext == 0) setNewTimeNext();
  if (timePassed > timeNext) throwFruit();
}

// Scales a unit draw by hand, so equal or reversed bounds work too: the default leftMost and
// rightMost, both -3, give -3.
float SliceController::Random(float from, float to) {
  const float unit = std::uniform_real_distribution<float>(0, 1)(engine::World::Current().random());
  return from + (to - from) * unit;
}

// With 20 of 40 s left the ratio is 0.5, so the wait is 0.4 to 1 s. Without a timer or a round
// time the ratio is 0, which picks the fastest row. Each row's min is above 0, so a drawn interval
// can't be mistaken for the 0 that asks for a new one.
void SliceController::setNewTimeNext() {
  const GameTimerScript* timer = CashCounter ? CashCounter->GameTimer.get() : nullptr;
  const float left = timer ? timer->timeLeft : 0;
  const float ratio = RoundTime > 0 ? left / static_cast<float>(RoundTime) : 0;
  const IntervalRow& row = IntervalFor(ratio);
  timeNext = Random(row.min, row.max);
}

void SliceController::throwFruit() {
  // One draw among all five slots, so an obstacle comes one throw in five;
  // a slot the scene left empty throws nothing.
  if (!SpawnObjects.empty()) {
    const size_t pick = std::uniform_int_distribution<size_t>(
        0, SpawnObjects.size() - 1)(engine::World::Current().random());
    if (const engine::Prefab& chosen = SpawnObjects[pick]) {
      engine::GameObject* thrown = engine::Instantiate(chosen, transform());
      // Only the place is set here; the object's own Start gives it speed and spin.
      thrown->transform()->set_position({Random(leftMost, rightMost), kThrowY, kThrowZ});
    }
  }
  // Reset even when nothing was thrown, so an empty slot costs a whole interval and isn't drawn
  // again at once.
  timeNext = 0;
  timePassed = 0;
}

void SliceController::addCash(int cash) {
  if (CashCounter) {
    CashCounter->AddCash(cash, false);
    CashCounter->SetCash(CashCounter->CashAmount);
  }
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound();
}

void SliceController::removeCashAsPunishmentAndBlink() {
  if (CashCounter) CashCounter->SubtractCash(Punishment);
  StartCoroutine(blinkBackground());
}

engine::Routine SliceController::blinkBackground() {
  if (Background) Background->set_color(kBlinkColour);
  co_await engine::WaitForSeconds(kBlinkSeconds);
  if (Background) Background->set_color(engine::Color::white());
}

// Sends one half on its way; null, from a missing template, is ignored. At a TweenTime of 0.5 s
// the half flies freely until 0.5 s, moves sideways over the bowl from 0.5 to 1 s, rises to 4
// above it by 0.75 s and sinks into it from 1 to 1.25 s. FreezeRigidBody starts the fade at 1.5 s
// and removes it at 2.5 s. These delays and the waits there depend on each other, so change them
// together.
void SliceController::addToBowl(engine::GameObject* fruitSlice, bool isLeft) {
  if (!fruitSlice) return;
  if (auto* body = fruitSlice->GetComponent<engine::Rigidbody2D>())
    body->set_velocity(isLeft ? kLeftHalfVelocity : kRightHalfVelocity);
  engine::Transform* t = fruitSlice->transform();
  const engine::Vector3 at = bowl ? bowl->transform()->position() : engine::Vector3{0, 0, 0};
  engine::Tweens::MoveX(t, at.x + Random(-kBowlSpread, kBowlSpread), TweenTime)
      .SetDelay(TweenTime)
      .SetEase(engine::Ease::InOutSine);
  engine::Tweens::MoveY(t, at.y + kBowlLift, TweenTime / 2)
      .SetDelay(TweenTime)
      .SetEase(engine::Ease::InSine);
  // Starts after the lift has ended, so the two moves never pull at y together.
  engine::Tweens::MoveY(t, at.y, TweenTime / 2)
      .SetDelay(2 * TweenTime)
      .SetEase(engine::Ease::OutSine);
  engine::Tweens::Scale(t, t->localScale() * 0.5f, 2 * TweenTime);
  setScaleText();
  StartCoroutine(FreezeRigidBody(fruitSlice));
}

void SliceController::setScaleText() {
  if (scaleText) scaleText->text = ScaleText(CashCounter ? CashCounter->CashAmount : 0);
}

// The half is looked up again after each wait, since its own Update destroys it if it falls below
// kGoneBelowY.
engine::Routine SliceController::FreezeRigidBody(engine::Ref<engine::GameObject> body) {
  co_await engine::WaitForSeconds(TweenTime);
  // From here the tweens carry the half into the bowl; left to gravity it
  // would gather speed under them and drop out of the bowl once they end.
  if (!body) co_return;
  if (auto* rb = body->GetComponent<engine::Rigidbody2D>()) {
    rb->set_velocity({0, 0});
    rb->set_isKinematic(true);
  }
  co_await engine::WaitForSeconds(2 * TweenTime);
  if (!body) co_return;
  if (auto* alpha = body->GetComponent<AlphaScript>()) alpha->Animate(1, 0, kHalfFadeSeconds);
  co_await engine::WaitForSeconds(kHalfFadeSeconds);
  if (body) engine::DestroyImmediate(body.get());
}

}  // namespace game
