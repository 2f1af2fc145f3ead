#include "game/minigames/action/bouncingball/BouncingBallAudioController.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/World.h"

namespace game {

BouncingBallAudioController* BouncingBallAudioController::instance() {
  return engine::InstanceSlot<BouncingBallAudioController>().get();
}

void BouncingBallAudioController::Awake() {
  if (BouncingBallAudioController* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  engine::InstanceSlot<BouncingBallAudioController>() = this;
  Handle("BackgroundMusic", &BouncingBallAudioController::BackgroundMusic);
}

void BouncingBallAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void BouncingBallAudioController::Start() {
  if (instance() == this) BackgroundMusic();
}

void BouncingBallAudioController::BackgroundMusic() {
  if (!musicSource || music.empty()) return;
  const auto pick =
      std::uniform_int_distribution<size_t>(0, music.size() - 1)(engine::World::Current().random());
  const std::shared_ptr<engine::AudioClip>& clip = music[pick];
  if (!clip) return;
  musicSource->clip = clip;
  musicSource->Play();
  // A clip of no length would call again at once, every frame.
  if (clip->length > 0) Invoke("BackgroundMusic", clip->length);
}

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
