/*
 * Waits Time in a coroutine, then stops the enabled audio sources.
 */
#include "game/ui/DelayedStopAudioSource.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "game/common/Yielders.h"

namespace game {

void DelayedStopAudioSource::Start() { StartCoroutine(StopLater()); }

engine::Routine DelayedStopAudioSource::StopLater() {
  co_await Yielders::Get(Time);
  // Gathered after the wait, so sources added meanwhile are stopped too.
  for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>())
    if (source->enabled()) source->Stop();
}

}  // namespace game
