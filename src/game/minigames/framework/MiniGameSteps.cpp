/*
 * Free functions that act on the controller passed in and keep no state of their own. Every
 * reference to a scene part is tested before use, so a game with a lives row can take the timer
 * steps too. At the end of a timed game, JobLeaving decides whether a popup may open, EarnedCash
 * supplies the amount and ShowEndPopup judges it. The audio helpers work on a source and clips
 * handed in by the caller.
 */
#include "game/minigames/framework/MiniGameSteps.h"

#include <random>

#include "engine/World.h"
#include "game/common/ParameterPassing.h"
#include "game/minigames/framework/CashCounterScript.h"
#include "game/minigames/framework/GameProgressBarScript.h"
#include "game/minigames/framework/JobExitButton.h"
#include "game/minigames/framework/MiniGameEndedPopup.h"
#include "game/minigames/framework/MiniGameIntroduction.h"
#include "game/ui/GameTimerScript.h"

namespace game {

// Callers must have copied the values first, as the keys are gone afterwards.
void ClearJobParameters() {
  for (const char* key : {"job_id", "user_job_id", "salary_per_item", "min_success_salary",
                          "job_level", "job_name", "description"})
    ParameterPassing::ClearParameter(key);
}

void PrepareIntro(MiniGameBehaviour& game) {
  if (!game.MiniGameIntroContainer) return;
  game.MiniGameIntroContainer->gameObject()->SetActive(false);
  game.MiniGameIntroContainer->SetIntroContainer(game.JobName, game.JobDescription,
                                                 game.gameObject());
}

void HideIntro(MiniGameBehaviour& game) {
  if (game.MiniGameIntroContainer) game.MiniGameIntroContainer->gameObject()->SetActive(false);
}

void SetGameTimer(MiniGameBehaviour& game, int32_t seconds) {
  if (game.CashCounter && game.CashCounter->GameTimer)
    game.CashCounter->GameTimer->SetTimer(game.gameObject(), seconds);
}

void StartGameTimer(MiniGameBehaviour& game) {
  if (game.CashCounter && game.CashCounter->GameTimer) game.CashCounter->GameTimer->StartTimer();
}

void StopGameTimer(MiniGameBehaviour& game) {
  if (game.CashCounter && game.CashCounter->GameTimer) game.CashCounter->GameTimer->StopTimer();
}

void ShowJobExit(MiniGameBehaviour& game, bool shown) {
  if (game.JobExitButton) game.JobExitButton->gameObject()->SetActive(shown);
}

// A missing counter or bar counts as not filling, so a caller that waits for false is not held up.
bool SalaryBarFilling(const MiniGameBehaviour& game) {
  return game.CashCounter && game.CashCounter->ProgressBar &&
         game.CashCounter->ProgressBar->isAnimating;
}

bool JobLeaving(const MiniGameBehaviour& game) {
  return game.JobExitButton && game.JobExitButton->Leaving();
}

int32_t EarnedCash(const MiniGameBehaviour& game) {
  return game.CashCounter ? game.CashCounter->CashAmount : 0;
}

void ShowEndPopup(MiniGameBehaviour& game, int32_t earned, int32_t extraTime, int32_t extraLives) {
  // Reaching the minimum exactly is a success: with a minimum of 200, 200 passes and 199 does not.
  MiniGameEndedPopup::ShowPopup(game.gameObject(), true, game.JobLevel, game.JobId, game.UserJobId,
                                earned, earned >= game.MinSuccessSalary, extraTime, extraLives);
}

bool ShowTimedEndPopup(MiniGameBehaviour& game, int32_t extraTime) {
  if (JobLeaving(game)) return false;
  ShowEndPopup(game, EarnedCash(game), extraTime, 0);
  return true;
}

void PickMusicClip(engine::AudioSource& source,
                   const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  // With no clips, size() - 1 would wrap around to a huge upper bound; the source keeps its clip.
  if (clips.empty()) return;
  source.clip = clips[std::uniform_int_distribution<size_t>(
      0, clips.size() - 1)(engine::World::Current().random())];
}

std::shared_ptr<engine::AudioClip> PlayRandomTrack(
    const engine::Ref<engine::AudioSource>& source,
    const std::vector<std::shared_ptr<engine::AudioClip>>& tracks) {
  if (!source || tracks.empty()) return nullptr;
  std::shared_ptr<engine::AudioClip> track = tracks[std::uniform_int_distribution<size_t>(
      0, tracks.size() - 1)(engine::World::Current().random())];
  // An empty entry leaves the source as it was, with its old clip and whatever it was playing.
  if (!track) return nullptr;
  source->clip = track;
  source->Play();
  return track;
}

void FadeVolume(engine::Tweener& tween, const engine::Ref<engine::AudioSource>& source, float from,
                float to, float seconds) {
  if (!source) return;
  // Two live fades would both write the volume, so the old one ends before the start value is set.
  tween.Kill();
  source->set_volume(from);
  // The lambda holds its own reference and tests it on each step, because the source can be
  // destroyed during the fade.
  tween = engine::Tweens::Value(from, to, seconds, [target = source](float v) {
    if (target) target->set_volume(v);
  });
}

}  // namespace game
