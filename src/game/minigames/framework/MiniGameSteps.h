#pragma once
// The steps the job mini-game controllers take alike through their life
// cycle (intro, countdown, play, end popup, continue), on the base's shared
// parts. Each step does nothing where the scene lacks the part it needs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Tween.h"
#include "game/minigames/framework/MiniGameBehaviour.h"
#include "game/ui/CountdownScript.h"

namespace game {

// Takes the job's keys out of the parameter bundle once they are read, so
// that a later scene does not play this job again.
void ClearJobParameters();

// Fills the intro panel with the job's name and description, kept hidden
// until the intro shows it.
void PrepareIntro(MiniGameBehaviour& game);
void HideIntro(MiniGameBehaviour& game);

// The game timer under the salary counter.
void SetGameTimer(MiniGameBehaviour& game, int32_t seconds);
void StartGameTimer(MiniGameBehaviour& game);
void StopGameTimer(MiniGameBehaviour& game);

// The quit button is there in play only: out of play the end popup is the
// way out, and a quit would write the job a second time.
void ShowJobExit(MiniGameBehaviour& game, bool shown);

// Whether the salary bar still fills; the end popup waits for it.
bool SalaryBarFilling(const MiniGameBehaviour& game);
// Whether the player quit the job: it is already on its way out.
bool JobLeaving(const MiniGameBehaviour& game);
// The salary counter's amount, 0 without a counter.
int32_t EarnedCash(const MiniGameBehaviour& game);
// Opens the end popup for `earned`, a success from the job's minimum
// success salary on, offering a continue of those seconds or lives.
void ShowEndPopup(MiniGameBehaviour& game, int32_t earned, int32_t extraTime, int32_t extraLives);
// The end of a timed game: unless the job is leaving, opens the end popup
// for the counter's amount with a continue of `extraTime` seconds. Whether
// it opened.
bool ShowTimedEndPopup(MiniGameBehaviour& game, int32_t extraTime);

// Sets a random one of the clips, when there are any, on the source.
void PickMusicClip(engine::AudioSource& source,
                   const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
// Plays a random one of the tracks on the source. The track played; null
// when there is no source, no track or the one drawn is empty.
std::shared_ptr<engine::AudioClip> PlayRandomTrack(
    const engine::Ref<engine::AudioSource>& source,
    const std::vector<std::shared_ptr<engine::AudioClip>>& tracks);
// Fades the source's volume from `from` to `to`, in place of the tween's
// last fade.
void FadeVolume(engine::Tweener& tween, const engine::Ref<engine::AudioSource>& source, float from,
                float to, float seconds);

// Counts down from `from` under the game, then starts play with `begin`
// unless the game is gone by then.
template <class Game>
void CountdownThen(Game& game, int32_t from, void (Game::*begin)()) {
  CountdownScript::Start(
      from, game.transform(),
      [self = engine::Ref<Game>(&game), begin] {
        if (self) (self.get()->*begin)();
      },
      false);
}

}  // namespace game
