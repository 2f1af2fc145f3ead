/*
 * Runs the dart game from intro to end popup. StartGame counts down, then AfterCountdown starts
 * the timer and opens throwing through canClick. PauseGame and endGame both go through Stop, which
 * closes it and waits for the salary bar before the popup; ContinueGame resumes with a new time.
 * ThrowDart takes a dart from the pool, animates it and, for a scored throw, pays by distance and
 * keeps the bullseye streak in bullseyeAmount, which ShowBullseyeText reads and advances.
 */
#include "game/minigames/action/dart/DartController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <random>

#include "engine/World.h"
#include "game/minigames/action/dart/Dart.h"
#include "game/minigames/action/dart/DartAmmo.h"
#include "game/minigames/action/dart/DartPool.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameHelp.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/minigames/framework/MiniGameSteps.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

int RandomInt(int from, int toExclusive) {
  return std::uniform_int_distribution<int>(from,
                                            toExclusive - 1)(engine::World::Current().random());
}

constexpr int kCountdownFrom = 3;
constexpr float kMusicFadeSeconds = 1;
constexpr float kDartStartY = -5;
constexpr int kDartStartMinX = -5;
constexpr int kDartStartMaxX = 5;  // exclusive
constexpr float kStuckScale = 0.5f;
constexpr float kWobbleSeconds = 1;
constexpr int kWobbleMin = -40;
constexpr int kWobbleMax = 40;  // exclusive
constexpr float kHintBelowAmmo = 1.5f;
constexpr engine::Vector3 kHintTarget{0, -0.5f, 0};
constexpr engine::Vector3 kBannerShown{2, 2, 1};
constexpr engine::Vector3 kBannerHidden{0, 0, 1};

}  // namespace

// Worked through from the centre out: 0.05 pays in full, 0.15 half, 1.0 a fifth, 2.0 a tenth, and
// 3.0 nothing.
DartScore DartController::Score(float d) {
  if (d < kBullseyeRadius) return {1.0f, true, false};
  if (d > kBullseyeRadius && d < kInnerRadius) return {0.5f, false, false};
  if (d > kInnerRadius && d < kMiddleRadius) return {0.2f, false, false};
  if (d > kMiddleRadius && d < kOuterRadius) return {0.1f, false, false};
  return {0, false, true};
}

void DartController::Awake() {
  Handle("StartGame", &DartController::StartGame);
  Handle("PauseGame", &DartController::PauseGame);
  Handle("ContinueGame", &DartController::ContinueGame);
  PrepareJobGame(*this, kScreenName);
}

void DartController::Start() {
  if (MiniGameIntroContainer)
    MiniGameIntroContainer->SetIntroContainer(JobName, JobDescription, gameObject());
  SetGameTimer(*this, MaxTime);
  if (musicSource) {
    if (!musicClips.empty())
      musicSource->clip =
          musicClips[static_cast<size_t>(RandomInt(0, static_cast<int>(musicClips.size())))];
    // The clip has to be chosen first, since enabling the source starts the music.
    musicSource->set_enabled(true);
  }
}

void DartController::StartGame() {
  HideIntro(*this);
  CountdownThen(*this, kCountdownFrom, &DartController::AfterCountdown);
}

void DartController::AfterCountdown() {
  StartGameTimer(*this);
  canClick = true;
  ShowJobExit(*this, true);
  if (MiniGameHelp && dartAmmo) {
    engine::Vector3 from = dartAmmo->transform()->position();
    from.y -= kHintBelowAmmo;
    MiniGameHelp->ShowDrag(from, kHintTarget);
  }
  FadeMusic(kMusicLow, 1);
}

void DartController::ContinueGame(int seconds) {
  // Lets the next Stop open the popup again; without it the guard there would return early.
  ending_ = false;
  SetGameTimer(*this, seconds);
  CountdownScript::Start(
      kCountdownFrom, transform(),
      [self = engine::Ref<DartController>(this)] {
        // The controller may be gone by the time the countdown ends, hence the Ref and this check.
        if (!self) return;
        StartGameTimer(*self);
        self->canClick = true;
        ShowJobExit(*self, true);
        self->FadeMusic(kMusicLow, 1);
      },
      false);
}

void DartController::PauseGame() { Stop(true); }

void DartController::endGame() { Stop(false); }

void DartController::Stop(bool lowerMusic) {
  canClick = false;
  // Out of play the end popup is the way out; a quit would write the job
  // a second time.
  ShowJobExit(*this, false);
  StopGameTimer(*this);
  if (lowerMusic && musicSource) FadeMusic(musicSource->volume(), kMusicLow);
  // A second Stop while EndGameDelay waits must not start another one, which could show the popup
  // twice.
  if (ending_) return;
  ending_ = true;
  StartCoroutine(EndGameDelay());
}

engine::Routine DartController::EndGameDelay() {
  while (SalaryBarFilling(*this)) co_await engine::WaitForSeconds(kEndCheckSeconds);
  // Not when the job was quit while the bar filled: it is already on its way out.
  ShowTimedEndPopup(*this, ExtraTime);
}

void DartController::FadeMusic(float from, float to) {
  FadeVolume(musicTween_, musicSource, from, to, kMusicFadeSeconds);
}

void DartController::ThrowDart(engine::Vector3 position, bool calculateCash) {
  if (throwSource) throwSource->Play();
  engine::GameObject* go = DartPool ? DartPool->GetInactiveDart() : nullptr;
  // With no free dart the throw ends here: the sound has played, but nothing is paid and the
  // streak stands.
  if (!go) return;
  engine::Transform* t = go->transform();
  // A reused dart may still carry tweens from its last use, which would pull it off the new path.
  engine::Tweens::Kill(go);
  t->set_localPosition(
      {static_cast<float>(RandomInt(kDartStartMinX, kDartStartMaxX)), kDartStartY, 0});
  auto* dart = go->GetComponent<Dart>();
  if (dart)
    if (engine::Transform* visual = dart->Visual()) {
      engine::Tweens::Kill(visual->gameObject());
      visual->set_localRotation(engine::Quaternion(1, 0, 0, 0));
    }
  go->SetActive(true);
  const engine::Vector3 from = t->localPosition();
  // Heading measured from straight up: from (-5, -5) to (0, 0) atan2 gives 45 degrees, so the
  // angle is -45.
  const float angle = glm::degrees(std::atan2(position.y - from.y, position.x - from.x)) - 90;
  t->set_localEulerAngles({0, 0, angle});
  engine::Tweens::MoveLocal(t, position, kFlightSeconds);
  engine::Tweens::Scale(t, {kStuckScale, kStuckScale, kStuckScale}, kFlightSeconds);
  if (hitSource) {
    engine::Ref<engine::AudioSource> hit = hitSource;
    Invoke(
        "PlayHit",
        [hit] {
          if (hit) hit->Play();
        },
        kFlightSeconds);
  }
  float start = t->localEulerAngles().z;
  // Brings the angle into the range from 0 up to 360: -45 becomes 315, and 400 becomes 40.
  start = std::fmod(std::fmod(start, 360.0f) + 360.0f, 360.0f);
  engine::Tweens::RotateLocal(
      t, {0, 0, start + static_cast<float>(RandomInt(kWobbleMin, kWobbleMax))}, kWobbleSeconds)
      .SetDelay(kFlightSeconds)
      .SetEase(engine::Ease::OutElastic);

  bool miss = false;
  if (calculateCash && canClick) {
    const DartScore score = Score(glm::distance(position, kBoardCentre));
    // The cast drops the fraction: a salary of 15 at 0.5 pays 7, and a salary of 4 at 0.2 pays 0.
    const int pay = static_cast<int>(static_cast<float>(SalaryPerItem) * score.factor);
    if (pay > 0 && CashCounter) CashCounter->AddCash(pay, false);
    if (score.bullseye)
      ShowBullseyeText();
    else
      bullseyeAmount = 0;
    miss = score.miss;
  }
  // The delay equals the flight, so neighbours are measured from where the dart has landed. An
  // unscored throw leaves miss false and sticks.
  if (dart) dart->CheckCollision(kFlightSeconds, miss);
}

void DartController::ShowBullseyeText() {
  engine::GameObject* chosen = nullptr;
  for (size_t i = 0; i < bullseyeTexts.size(); ++i) {
    if (!bullseyeTexts[i]) continue;
    // bullseyeAmount holds the streak before this bullseye, so the first shows index 0; with three
    // texts the fourth in a row still shows index 2.
    const bool on = static_cast<int>(i) == bullseyeAmount;
    bullseyeTexts[i]->SetActive(on);
    if (on) chosen = bullseyeTexts[i];
  }
  if (bullseyeObject) {
    // A new banner takes over: the last one's end must not hide this text.
    bannerTween_.Kill();
    engine::Transform* banner = bullseyeObject->transform();
    banner->set_localScale(kBannerHidden);
    engine::Ref<engine::GameObject> text = chosen;
    bannerTween_ =
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(banner, kBannerShown, 1).SetEase(engine::Ease::OutBack))
            .AppendInterval(1)
            .Append(
                engine::Tweens::Scale(banner, kBannerHidden, 0.25f).SetEase(engine::Ease::InSine))
            .AppendCallback([text] {
              if (text) text->SetActive(false);
            });
  }
  const int last = static_cast<int>(bullseyeTexts.size()) - 1;
  // An empty list makes last -1, and std::clamp needs its low bound no higher than the high one.
  bullseyeAmount = last < 0 ? 0 : std::clamp(bullseyeAmount + 1, 0, last);
}

void DartController::AddCash(float factor) {
  if (AudioHandler* audio = AudioHandler::Instance()) audio->PlayCorrectSound(1);
  // Unlike ThrowDart this rounds: a salary of 5 at 0.5 gives 2, and 7 at 0.5 gives 4. A pay of 0
  // is still passed on.
  const int pay = static_cast<int>(std::nearbyint(static_cast<float>(SalaryPerItem) * factor));
  if (CashCounter) CashCounter->AddCash(pay, false);
}

}  // namespace game
