/*
 * Plays the rocket game's music and effects from one controller that the other classes reach
 * through a shared slot. Awake() claims the slot and registers the music message, Start() begins
 * the music, and BackgroundMusic() then schedules itself again, so no Update() is needed.
 */
#include "game/minigames/action/rocket/RocketGameAudioController.h"

#include "engine/InstanceSlot.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameSteps.h"

namespace game {

RocketGameAudioController* RocketGameAudioController::instance() {
  return engine::InstanceSlot<RocketGameAudioController>().get();
}

void RocketGameAudioController::Awake() {
  engine::Ref<RocketGameAudioController>& slot = engine::InstanceSlot<RocketGameAudioController>();
  // The early return keeps a second controller from taking the slot or registering the handler.
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  audioManager = this;
  Handle(messages::kBackgroundMusic, &RocketGameAudioController::BackgroundMusic);
}

void RocketGameAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void RocketGameAudioController::Start() { BackgroundMusic(); }

void RocketGameAudioController::BackgroundMusic() {
  const std::shared_ptr<engine::AudioClip> track = PlayRandomTrack(musicSource, music);
  // With no track nothing is scheduled, and the chain stops.
  if (!track) return;
  // A track of no length would ask again every frame.
  if (track->length > 0) Invoke(messages::kBackgroundMusic, track->length);
}

void RocketGameAudioController::PlayTargetHitSound() { PlayEffect(targetHit); }

void RocketGameAudioController::PlayLaunchSound() { PlayEffect(launch); }

void RocketGameAudioController::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!effectsSource || !clip) return;
  // Launch and hit share one source, so a later effect replaces the clip set before it.
  effectsSource->clip = clip;
  effectsSource->Play();
}

}  // namespace game
