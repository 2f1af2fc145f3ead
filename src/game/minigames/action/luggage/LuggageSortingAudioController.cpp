/*
 * Plays the game's sounds from one instance that Awake claims and OnDestroy gives up. Start begins
 * the music, and each track then schedules the next by a delayed message as long as the track
 * itself. The effects all go through one source, so a new effect replaces one that is still
 * sounding.
 */
#include "game/minigames/action/luggage/LuggageSortingAudioController.h"

#include <random>

#include "engine/InstanceSlot.h"
#include "engine/World.h"

namespace game {

LuggageSortingAudioController* LuggageSortingAudioController::instance() {
  return engine::InstanceSlot<LuggageSortingAudioController>().get();
}

void LuggageSortingAudioController::Awake() {
  engine::Ref<LuggageSortingAudioController>& slot =
      engine::InstanceSlot<LuggageSortingAudioController>();
  if (slot && slot.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  slot = this;
  // Invoke below sends this same name, so the handler must be in place before Start plays the
  // first track.
  Handle(kBackgroundMusic, &LuggageSortingAudioController::BackgroundMusic);
}

void LuggageSortingAudioController::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void LuggageSortingAudioController::Start() { BackgroundMusic(); }

void LuggageSortingAudioController::BackgroundMusic() {
  // With no tracks, size() - 1 would wrap round to a huge index.
  if (music.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, music.size() - 1);
  const std::shared_ptr<engine::AudioClip>& track = music[pick(engine::World::Current().random())];
  if (!track) return;
  // Without a music source the effects' source plays the track. An effect then cuts the track off,
  // and the next one still comes only at its scheduled time.
  if (engine::AudioSource* s = musicSource ? musicSource.get() : source.get()) {
    s->clip = track;
    s->loop = false;
    s->Play();
  }
  // A track of no length would ask again every frame.
  if (track->length > 0) Invoke(kBackgroundMusic, track->length);
}

void LuggageSortingAudioController::PlayBounceSound() { PlayOnce(bounce); }
void LuggageSortingAudioController::PlayRightBoxSound() { PlayOnce(rightBox); }
void LuggageSortingAudioController::PlayWrongBoxSound() { PlayOnce(wrongBox); }
void LuggageSortingAudioController::PlayLeverSound() { PlayOnce(switchLever); }

void LuggageSortingAudioController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!source || !clip) return;
  source->clip = clip;
  source->loop = false;
  source->Play();
}

}  // namespace game
