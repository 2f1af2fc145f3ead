/*
 * Holds the tyre game's one audio controller in an instance slot and plays its sounds through two
 * sources. Music keeps itself going: each track books a delayed message that picks the next. The
 * effects share the other source, and the tyre, spikes and goal ask for them through instance().
 */
#include "game/minigames/action/tyre/TyreGameAudioController.h"

#include "engine/InstanceSlot.h"
#include "engine/Time.h"
#include "game/common/Messages.h"
#include "game/minigames/framework/MiniGameSteps.h"

namespace game {
namespace {

constexpr float kBounceVolume = 2;
constexpr float kWrenchVolume = 0.7f;

}  // namespace

TyreGameAudioController* TyreGameAudioController::instance() {
  return engine::InstanceSlot<TyreGameAudioController>().get();
}

void TyreGameAudioController::Awake() {
  engine::Ref<TyreGameAudioController>& slot = engine::InstanceSlot<TyreGameAudioController>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  Handle(messages::kBackgroundMusic, &TyreGameAudioController::BackgroundMusic);
}

void TyreGameAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void TyreGameAudioController::Start() { BackgroundMusic(); }

// A track of length 100 calls this again 100 s later; when no track comes back nothing is booked
// and the chain ends.
void TyreGameAudioController::BackgroundMusic() {
  const std::shared_ptr<engine::AudioClip> track = PlayRandomTrack(musicSource, music);
  if (!track) return;
  // A track of no length would ask again every frame.
  if (track->length > 0) Invoke(messages::kBackgroundMusic, track->length);
}

void TyreGameAudioController::PlayBounceSound() { PlayEffect(bounce, kBounceVolume); }
void TyreGameAudioController::PlayLevelCompleteSound() { PlayEffect(levelCompelete, 1); }
void TyreGameAudioController::PlaySpikedSound() { PlayEffect(spiked, 1); }
void TyreGameAudioController::PlayTyreAtGoal() { PlayEffect(tyreAtGoal, 1); }
void TyreGameAudioController::PlayWrenchSound() { PlayEffect(wrench, kWrenchVolume); }

// Volume is set on each call because the source is shared: a bounce at 2 would otherwise leave the
// next effect at 2.
void TyreGameAudioController::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip,
                                         float volume) {
  if (!effectsSource || !clip) return;
  effectsSource->clip = clip;
  effectsSource->set_volume(volume);
  effectsSource->Play();
}

// Scaled by the frame's time so that the turn rate does not depend on the frame rate: 90 over 1/60
// s is 1.5.
void TyreGameSpriteRotater::Update() {
  transform()->Rotate({0, 0, speed * static_cast<float>(engine::Time::deltaTime())});
}

}  // namespace game
