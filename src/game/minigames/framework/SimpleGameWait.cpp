/*
 * Runs a timed pause as a coroutine with an event at each end.
 */
#include "game/minigames/framework/SimpleGameWait.h"

#include <any>

namespace game {

void SimpleGameWait::Awake() {
  AddHandler("Wait", [this](const std::any& arg) {
    // An argument of another type, even an int, falls back to one second.
    const float* seconds = std::any_cast<float>(&arg);
    Wait(seconds ? *seconds : 1);
  });
}

void SimpleGameWait::Wait(float waitTime) { StartCoroutine(Waiting(waitTime)); }

engine::Routine SimpleGameWait::Waiting(float waitTime) {
  onWait.Invoke();
  co_await engine::WaitForSeconds(waitTime);
  onWaited.Invoke();
}

}  // namespace game
