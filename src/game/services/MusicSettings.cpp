/*
 * Moves the slider to the stored volume, then copies each change of the slider back to the audio
 * handler. MoveToVolume raises valueSet when it ends, and Update ignores the slider until then.
 */
#include "game/services/MusicSettings.h"

#include <cmath>

#include "game/common/Yielders.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SliderScript.h"

namespace game {

// 100 gives 0 dB and 50 gives about -6 dB. Zero is handled apart because its logarithm is minus
// infinity.
float MusicSettings::DecibelsOf(int64_t value) {
  if (value <= 0) return kSilence;
  return 20 * std::log10(static_cast<float>(value) / static_cast<float>(kFullValue));
}

// The inverse of DecibelsOf, as a fraction: -20 dB gives 0.1.
float MusicSettings::LevelOf(float decibels) { return std::pow(10.0f, decibels / 20); }

engine::Routine MusicSettings::MoveToVolume(engine::Ref<SliderScript> slider, float decibels,
                                            bool* valueSet) {
  co_await Yielders::Get(kSetDelaySeconds);
  if (slider) co_await slider->SetValue(LevelOf(decibels), kMoveSeconds);
  co_await Yielders::Get(kSettleSeconds);
  *valueSet = true;
}

void MusicSettings::Start() {
  AudioHandler* audio = AudioHandler::Instance();
  StartCoroutine(MoveToVolume(Slider, audio ? audio->MusicVolume() : 0, &valueSet));
}

void MusicSettings::Update() {
  // Without the valueSet test, the slider's starting position would overwrite the stored volume.
  if (valueSet && Slider && Slider->SliderValue != currentValue) {
    currentValue = Slider->SliderValue;
    if (AudioHandler* audio = AudioHandler::Instance()) {
      audio->set_MusicVolume(DecibelsOf(currentValue));
      // Later fades of the music come back to this volume.
      audio->originalMusicVolume = audio->MusicVolume();
    }
  }
  // Shown until the slider has been set, as the value starts at 0.
  if (MusicOffSymbol) MusicOffSymbol->SetActive(currentValue == 0);
}

}  // namespace game
