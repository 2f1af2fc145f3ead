/*
 * Start runs MusicSettings::MoveToVolume on the slider with the current effects volume; Update
 * passes later slider values to AudioHandler as decibels.
 */
#include "game/services/SoundSettings.h"

#include "game/services/MusicSettings.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/SliderScript.h"

namespace game {

void SoundSettings::Start() {
  AudioHandler* audio = AudioHandler::Instance();
  StartCoroutine(
      MusicSettings::MoveToVolume(Slider, audio ? audio->EffectsVolume() : 0, &valueSet));
}

void SoundSettings::Update() {
  if (!Slider) return;
  // Nothing is written while valueSet is false, and currentValue keeps an unmoved slider from
  // setting the volume every frame.
  if (valueSet && Slider->SliderValue != currentValue) {
    currentValue = Slider->SliderValue;
    if (AudioHandler* audio = AudioHandler::Instance())
      audio->set_EffectsVolume(MusicSettings::DecibelsOf(currentValue));
  }
  // This symbol follows the slider itself.
  if (SoundOffSymbol) SoundOffSymbol->SetActive(Slider->SliderValue == 0);
}

}  // namespace game
