/*
 * Clamps and saves the two stored levels, hands them to the mixer, then plays the clip and polls
 * until it stops before destroying the object.
 */
#include "game/startup/SplashSound.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"

namespace game {
namespace {

// The stored level, at most 0 dB (an unreadable one reads as 0), written back.
float ClampedLevel(const char* key) {
  float dB = engine::PlayerPrefs::GetFloat(key, 0);
  // A stored 6 becomes 0 and a stored -12 stays.
  if (!std::isfinite(dB) || dB > 0) dB = 0;
  engine::PlayerPrefs::SetFloat(key, dB);
  return dB;
}

}  // namespace

void SplashSound::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SplashSound::Start() {
  const float music = ClampedLevel(AudioHandler::kMusicVolume);
  const float effects = ClampedLevel(AudioHandler::kEffectsVolume);
  engine::PlayerPrefs::Save();
  // The stored levels are already corrected and saved at this point, even when there is no source
  // to play.
  if (!audioSource) {
    engine::Destroy(gameObject());
    return;
  }
  if (audioSource->outputAudioMixerGroup)
    if (auto mixer = audioSource->outputAudioMixerGroup->audioMixer()) {
      // Set before Play, so the jingle does not start at other levels.
      mixer->SetFloat(AudioHandler::kMusicVolume, music);
      mixer->SetFloat(AudioHandler::kEffectsVolume, effects);
    }
  audioSource->Play();
  StartCoroutine(WaitForEnd());
}

engine::Routine SplashSound::WaitForEnd() {
  while (audioSource && audioSource->isPlaying()) co_await Yielders::Get(kCheckSeconds);
  engine::Destroy(gameObject());
}

}  // namespace game
