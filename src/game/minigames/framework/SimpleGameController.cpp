/*
 * Runs one job from its first frame to the end popup. Start launches FirstFrame, which reads the
 * job values, sets the timer and, after a delay, starts the countdown that leads to StartGame.
 * Input stays closed until then, unless SetCanClick opens it. FinishGame closes input, stops the
 * timer and shows the popup with the score; ContinueGame sets a new time and goes through the
 * countdown again. The flags started_, finished_ and canClick_ change together in StartGame and
 * FinishGame, while the score carries over a continue.
 */
#include "game/minigames/framework/SimpleGameController.h"

#include <algorithm>
#include <any>
#include <optional>

#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Tween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/WholeNumber.h"
#include "game/minigames/framework/JobEndedPopup.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/minigames/framework/SimpleGameAudio.h"
#include "game/minigames/framework/SimpleGameScoreCounter.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/CountdownScript.h"
#include "game/ui/GameTimerScript.h"

namespace game {
namespace {

// The amount an entry passes, or none for the form without one.
std::optional<int32_t> Amount(const std::any& arg) {
  int32_t n = 0;
  // An int32 is taken as it is; other types go through the message conversion, and a failed one
  // yields none.
  if (const int32_t* v = std::any_cast<int32_t>(&arg)) return *v;
  if (engine::message_detail::Convert(arg, n)) return n;
  return std::nullopt;
}

template <class T>
T Number(const Bundle& bundle, const char* key) {
  const auto it = bundle.find(key);
  // A missing key and text that does not parse both give 0.
  return it == bundle.end() ? T{0} : ParseWhole<T>(it->second).value_or(T{0});
}

}  // namespace

void SimpleGameController::Awake() {
  Handle(kStartGame, &SimpleGameController::StartGame);
  Handle(MiniGameBehaviour::kPauseGame, &SimpleGameController::PauseGame);
  Handle(MiniGameBehaviour::kContinueGame, &SimpleGameController::ContinueGame);
  Handle(kFinishGame, &SimpleGameController::FinishGame);
  Handle(kPrintDebugMessage, &SimpleGameController::PrintDebugMessage);
  // One name for both forms: an entry without an argument takes the score
  // per item.
  AddHandler(kIncreaseScore, [this](const std::any& arg) {
    // An empty argument must be told apart from an unusable one: the first means scorePerItem, the
    // second changes nothing and logs a warning.
    if (!arg.has_value()) return IncreaseScore();
    if (const auto n = Amount(arg)) return IncreaseScore(*n);
    engine::Debug::LogWarning("IncreaseScore takes a whole number");
  });
  AddHandler(kDecreaseScore, [this](const std::any& arg) {
    if (!arg.has_value()) return DecreaseScore();
    if (const auto n = Amount(arg)) return DecreaseScore(*n);
    engine::Debug::LogWarning("DecreaseScore takes a whole number");
  });
}

void SimpleGameController::Start() { StartCoroutine(FirstFrame()); }

engine::Routine SimpleGameController::FirstFrame() {
  FirebaseManager::LogScreen(gameName);
  ReadJobValues();
  if (counter && counter->GameTimer) counter->GameTimer->SetTimer(gameObject(), gameTime);
  co_await engine::WaitForSeconds(kCountdownDelay);
  RunCountdown();
}

void SimpleGameController::ReadJobValues() {
  const std::optional<Bundle> bundle = ParameterPassing::GetParameterBundle();
  bool complete = bundle.has_value();
  // The && skips contains once complete is false, so an absent bundle is never dereferenced.
  for (const char* key :
       {"job_id", "user_job_id", "salary_per_item", "min_success_salary", "job_level"})
    complete = complete && bundle->contains(key);
  // All or nothing: if one required key is missing, every field keeps the value set in the scene,
  // and the game still runs on.
  if (!complete) {
    engine::Debug::LogError(MiniGameBehaviour::kMissingJobValuesLog);
    return;
  }
  JobId = Number<int64_t>(*bundle, "job_id");
  UserJobId = Number<int64_t>(*bundle, "user_job_id");
  scorePerItem = Number<int32_t>(*bundle, "salary_per_item");
  successScore = Number<int32_t>(*bundle, "min_success_salary");
  JobLevel = Number<int32_t>(*bundle, "job_level");
  // Name and description are optional; without them the fields stay as they are.
  if (const auto it = bundle->find("job_name"); it != bundle->end()) JobName = it->second;
  if (const auto it = bundle->find("description"); it != bundle->end()) JobDescription = it->second;
}

void SimpleGameController::RunCountdown() {
  // The countdown can outlast this object, so the callback tests a reference instead of using a
  // bare this.
  engine::Ref<SimpleGameController> self(this);
  CountdownScript::Start(kCountdownSeconds, transform(), [self] {
    if (self) self->StartGame();
  });
}

void SimpleGameController::StartGame() {
  started_ = true;
  // Reopens FinishGame for the next round, which a continued game needs to end a second time.
  finished_ = false;
  canClick_ = true;
  if (counter && counter->GameTimer) counter->GameTimer->StartTimer();
  if (gameMusic) {
    gameMusic->SelectAudioClip();
    gameMusic->Play();
    // The volume drops first because FadeMusic starts from the current one: here it rises from 0.2
    // to 1.
    if (gameMusic->source) gameMusic->source->set_volume(kMusicLow);
    FadeMusic(1);
  }
  onStart.Invoke();
}

void SimpleGameController::ContinueGame(int32_t seconds) {
  if (counter && counter->GameTimer) counter->GameTimer->SetTimer(gameObject(), seconds);
  RunCountdown();
}

void SimpleGameController::PauseGame() { FinishGame(); }

void SimpleGameController::FinishGame() {
  // A scene list that finishes again after the timer's end opens no second
  // popup.
  if (finished_) return;
  // Set before onEnd runs, so that an entry there calling FinishGame returns at once.
  finished_ = true;
  started_ = false;
  canClick_ = false;
  onEnd.Invoke();
  if (counter && counter->GameTimer) counter->GameTimer->StopTimer();
  if (gameMusic) FadeMusic(kMusicLow);
  // The score is read after onEnd, so points its entries add or take still count towards success.
  JobEndedPopup::ShowPopup(gameObject(), true, JobLevel, JobId, UserJobId, score_,
                           score_ >= successScore);
}

void SimpleGameController::FadeMusic(float to) {
  engine::Ref<engine::AudioSource> source = gameMusic ? gameMusic->source.get() : nullptr;
  if (!source) return;
  engine::Tweens::Value(source->volume(), to, kMusicFadeSeconds, [source](float v) {
    if (source) source->set_volume(v);
  });
}

void SimpleGameController::SetScore(int32_t value) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
  // negative maxScore therefore pins the score to 0.
  score_ = std::clamp(value, 0, std::max(0, maxScore));
}

void SimpleGameController::IncreaseScore() { IncreaseScore(scorePerItem); }

// With a maxScore of 10000, a score of 9995 plus 10 stops at 10000. A negative amount lowers the
// score, down to 0 at the least.
void SimpleGameController::IncreaseScore(int32_t scoreAmount) {
  // In 64 bits: a large amount must clamp, not wrap.
  score_ = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{score_} + scoreAmount, 0, std::max(0, maxScore)));
  Redraw();
}

void SimpleGameController::DecreaseScore() { DecreaseScore(scorePerItem); }

// Taking 10 from a score of 5 gives 0, and a negative amount adds up to maxScore.
void SimpleGameController::DecreaseScore(int32_t scoreAmount) {
  score_ = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{score_} - scoreAmount, 0, std::max(0, maxScore)));
  Redraw();
}

void SimpleGameController::PrintDebugMessage(const std::string& message) {
  engine::Debug::Log(message);
}

void SimpleGameController::Redraw() {
  if (counter) counter->UpdateProgressBar();
}

}  // namespace game
