/*
 * Plays the board's music and effects through two separate sources, reached by other scripts
 * through one shared instance. Awake claims the instance slot, Start begins the music, and each
 * track schedules the next.
 */
#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameSteps.h"

namespace game {

BouncingBallAudioController* BouncingBallAudioController::instance() {
  return engine::InstanceSlot<BouncingBallAudioController>().get();
}

void BouncingBallAudioController::Awake() {
  // The first object keeps the slot; a later one removes itself before it takes the slot or binds
  // the handler.
  if (BouncingBallAudioController* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::InstanceSlot<BouncingBallAudioController>() = this;
  Handle(messages::kBackgroundMusic, &BouncingBallAudioController::BackgroundMusic);
}

void BouncingBallAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void BouncingBallAudioController::Start() {
  // Keeps a duplicate from starting a second chain of music beside the first.
  if (instance() == this) BackgroundMusic();
}

// Calls itself by message once the clip's length has passed. If no clip comes back, nothing is
// scheduled and the chain ends.
void BouncingBallAudioController::BackgroundMusic() {
  const std::shared_ptr<engine::AudioClip> clip = PlayRandomTrack(musicSource, music);
  if (!clip) return;
  // A clip of no length would call again at once, every frame.
  if (clip->length > 0) Invoke(messages::kBackgroundMusic, clip->length);
}

// All effects share one source, so a new one replaces whatever is still sounding.
void BouncingBallAudioController::Effect(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!effectsSource || !clip) return;
  effectsSource->clip = clip;
  effectsSource->set_volume(kEffectVolume);
  effectsSource->Play();
}

void BouncingBallAudioController::PlayGoalHitSound() { Effect(goalHit); }
void BouncingBallAudioController::PlayShootSound() { Effect(shoot); }
void BouncingBallAudioController::PlayBounceSound() { Effect(bounce); }
void BouncingBallAudioController::PlayBottomSound() { Effect(bottom); }

}  // namespace game
