/*
 * Plays, stops and swaps clips on one audio source, by direct call or by message. Selecting a clip
 * only assigns it; a separate Play makes it heard.
 */
#include "game/minigames/framework/SimpleGameAudio.h"

#include <any>
#include <random>

#include "engine/World.h"

namespace game {

void SimpleGameAudio::Awake() {
  AddHandler("Play", [this](const std::any& arg) {
    // The cast matches a float exactly; an argument of another type plays at once.
    if (const float* delay = std::any_cast<float>(&arg)) return Play(*delay);
    Play();
  });
  Handle("Stop", &SimpleGameAudio::Stop);
  Handle("SelectAudioClip", &SimpleGameAudio::SelectAudioClip);
}

void SimpleGameAudio::Start() {
  if (playOnStart) Play();
}

void SimpleGameAudio::Play() {
  if (source) source->Play();
}

void SimpleGameAudio::Play(float delay) {
  if (delay <= 0) return Play();
  Invoke(
      "Play", [this] { Play(); }, delay);
}

void SimpleGameAudio::Stop() {
  if (source) source->Stop();
}

void SimpleGameAudio::SelectAudioClip() {
  // The bounds are inclusive, so three clips draw 0 to 2, and an empty list must not get that far.
  if (clips.empty() || !source) return;
  const size_t i =
      std::uniform_int_distribution<size_t>(0, clips.size() - 1)(engine::World::Current().random());
  source->clip = clips[i];
}

}  // namespace game
