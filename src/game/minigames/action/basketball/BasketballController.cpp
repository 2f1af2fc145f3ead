/*
 * Runs a round of the basketball job from intro to end popup. The start and continue messages both
 * lead through a countdown to Begin, which opens play; EndGame closes it and leaves a coroutine to
 * wait for the last ball before the popup shows. In between, the score trigger calls Score, which
 * pays into the display of the current mode, raises the ball's streak and moves the hoop by the
 * new earnings. The ending_ flag keeps one closing from being handled twice.
 */
#include "game/minigames/action/basketball/BasketballController.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/minigames/action/basketball/Basketball.h"
#include "game/minigames/action/basketball/BasketballGoal.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/LifeScoreScript.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;
constexpr float kMusicFadeSeconds = 1;
constexpr float kHintRise = 1.5f;
// The label of a basket's pay: where it starts under its parent, how far it
// rises and its fades.
constexpr engine::Vector3 kLabelStart{0, -1, -0.8f};
constexpr float kLabelRise = 3;
constexpr float kLabelSeconds = 1.25f;
constexpr float kLabelFadeIn = 0.5f;
// Counted from the label's start: the text is gone at 1 + 0.25 = 1.25 s, just as the rise ends,
// and the coin at 1 + 0.5 = 1.5 s.
constexpr float kLabelFadeOutAfter = 1;
constexpr float kTextFadeOut = 0.25f;
constexpr float kSpriteFadeOut = 0.5f;

}  // namespace

// Each mark belongs to the band above it: 29 gives 0, 30 and 99 give 1, 100 and 149 give 2, and
// 150 gives 100. That last reach is wider than the goal's own range of 4, so it no longer limits
// the move.
float BasketballController::MoveReach(int earned) {
  if (earned < kMoveFrom) return 0;
  if (earned < kNearUntil) return kNearReach;
  if (earned < kMiddleUntil) return kMiddleReach;
  return kFarReach;
}

// The handlers are bound before Start passes this object to the intro and the lives display as the
// one to call back.
void BasketballController::Awake() {
  Handle(kStartGame, &BasketballController::StartGame);
  Handle(kPauseGame, &BasketballController::PauseGame);
  Handle(kContinueGame, &BasketballController::ContinueGame);
}

void BasketballController::Start() {
  PrepareJobGame(*this, kScreenName);
  SetGameTimer(*this, MaxTime);
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  if (musicSource) {
    // The clip must be chosen before the source is enabled, because enabling it starts play at
    // once.
    PickMusicClip(*musicSource, musicClips);
    musicSource->set_enabled(true);
  }
  if (alternative) {
    if (LifeScore) LifeScore->SetCaller(gameObject());
    if (CashCounter) CashCounter->gameObject()->SetActive(false);
  } else if (LifeScore) {
    LifeScore->gameObject()->SetActive(false);
  }
}

void BasketballController::StartGame() {
  HideIntro(*this);
  CountdownThen(*this, kCountdownFrom, &BasketballController::Begin);
}

// Clearing ending_ is what lets the next EndGame bring up the popup again; left set, the continued
// round would close without one.
void BasketballController::ContinueGame(int seconds) {
  ending_ = false;
  SetGameTimer(*this, seconds);
  CountdownThen(*this, kCountdownFrom, &BasketballController::Begin);
}

void BasketballController::Begin() {
  canClick = true;
  // Only the timed mode has a clock to run.
  if (!alternative && CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StartTimer();
  ShowJobExit(*this, true);
  if (MiniGameHelp && basketball) {
    const engine::Vector3 from = basketball->transform()->position();
    MiniGameHelp->ShowDrag(from, from + engine::Vector3{0, kHintRise, 0});
  }
  FadeMusic(kMusicLow, 1);
}

// A pause closes play just as an ending does; ContinueGame is the way back in.
void BasketballController::PauseGame() { EndGame(); }

// May be called again while an ending is under way: the steps before the ending_ check are
// harmless to repeat, and the check prevents a second coroutine and so a second popup.
void BasketballController::EndGame() {
  canClick = false;
  // Out of play the end popup is the way out; a quit would write the job a
  // second time.
  ShowJobExit(*this, false);
  if (!alternative && CashCounter && CashCounter->GameTimer) CashCounter->GameTimer->StopTimer();
  // An aim held as play closes is given up: the ball would otherwise throw
  // itself when play opens again.
  if (basketball && basketball->aiming) {
    basketball->aiming = false;
    basketball->reset();
  }
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

// Looks every 0.3 s whether the progress bar has stopped and the ball is down, and only then shows
// the popup.
engine::Routine BasketballController::EndGameDelay() {
  // A ball in the air when play closes can still score.
  while ((CashCounter && CashCounter->ProgressBar && CashCounter->ProgressBar->isAnimating) ||
         (basketball && basketball->thrown))
    co_await engine::WaitForSeconds(kEndCheckSeconds);
  // The job was quit meanwhile: it is already on its way out.
  if (JobLeaving(*this)) co_return;
  // Read after the wait and not when play closes, so that a basket by the last ball is counted.
  const int32_t earned = Earned();
  ShowEndPopup(*this, earned, ExtraTime, 0);
  if (musicSource) FadeMusic(musicSource->volume(), kMusicLow);
}

int BasketballController::Earned() const {
  if (alternative) return LifeScore ? LifeScore->ScoreAmount() : 0;
  return CashCounter ? CashCounter->CashAmount : 0;
}

// The order matters. The multiplier is read before it is raised, so the first basket of a streak
// pays once the salary, and the hoop's move is judged on earnings that include this basket. With a
// salary of 5, three baskets in a row pay 5, 10 and 15; the third brings the earnings to 30 and is
// the first to move the hoop, with a reach of 1.
void BasketballController::Score() {
  if (netSource && basketball && basketball->body && basketball->body->velocity().y < -kSwishSpeed)
    netSource->Play();
  const int multiplier = basketball ? basketball->multiplier : 1;
  AddCash(static_cast<float>(multiplier));
  if (basketball) basketball->IncreaseMultiplier();
  if (const float reach = MoveReach(Earned()); reach > 0 && goal) goal->MoveToRandomPosition(reach);
  scored = true;
}

void BasketballController::AddCash(float multiplier) {
  // The cast drops any fraction: a salary of 5 times 1.5 pays 7.
  const int amount = static_cast<int>(static_cast<float>(SalaryPerItem) * multiplier);
  if (alternative) {
    if (LifeScore) {
      LifeScore->AddScore(amount);
      // The hidden salary counter keeps the score too: the quit button pays
      // what the counter holds.
      if (CashCounter) CashCounter->SetCash(LifeScore->ScoreAmount());
    }
  } else if (CashCounter) {
    CashCounter->AddCash(amount, false);
  }
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
  FloatLabel(amount);
}

// One label serves every basket, so it is put back to its start each time; a basket scored while
// the last amount still floats restarts it with the new one.
void BasketballController::FloatLabel(int amount) {
  if (!textObject) return;
  engine::Transform* t = textObject->transform();
  engine::Tweens::Kill(textObject.get());
  t->set_localPosition(kLabelStart);
  t->set_localScale({0, 0, 1});
  textObject->SetActive(true);
  engine::Tweens::MoveLocal(t, kLabelStart + engine::Vector3{0, kLabelRise, 0}, kLabelSeconds)
      .SetEase(engine::Ease::InOutSine);
  engine::Tweens::Scale(t, {1, 1, 1}, kLabelSeconds).SetEase(engine::Ease::OutQuint);
  if (auto* text = textObject->GetComponentInChildren<engine::TextLabel>()) {
    // The fades belong to the text itself and are killed on it; a fade-out left from the last
    // basket would dim the new amount.
    engine::Tweens::Kill(text);
    text->text = "+" + std::to_string(amount);
    text->set_alpha(0);
    engine::Tweens::Alpha(text, 1, kLabelFadeIn);
    engine::Tweens::Alpha(text, 0, kTextFadeOut).SetDelay(kLabelFadeOutAfter);
  }
  if (auto* sprite = textObject->GetComponentInChildren<engine::SpriteRenderer>()) {
    engine::Tweens::Kill(sprite);
    sprite->set_alpha(0);
    engine::Tweens::Alpha(sprite, 1, kLabelFadeIn);
    engine::Tweens::Alpha(sprite, 0, kSpriteFadeOut).SetDelay(kLabelFadeOutAfter);
  }
}

void BasketballController::FadeMusic(float from, float to) {
  FadeVolume(musicTween_, musicSource, from, to, kMusicFadeSeconds);
}

}  // namespace game
