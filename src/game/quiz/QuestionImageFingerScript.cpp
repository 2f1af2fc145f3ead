/*
 * Drives a hint finger's pulse as a chain of coroutines: Start launches doAnimate, which runs
 * Scale back and forth and checks the preference between pulses. The same preference is polled in
 * Awake and on every Update, where a value of 1 deactivates the object directly.
 */
#include "game/quiz/QuestionImageFingerScript.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace game {

bool HintFinger::Seen() const { return engine::PlayerPrefs::GetInt(SeenKey()) == 1; }

void HintFinger::HideIfSeen() {
  if (Seen()) gameObject()->SetActive(false);
}

void HintFinger::Awake() { HideIfSeen(); }

void HintFinger::Update() { HideIfSeen(); }

void HintFinger::Start() {
  StartCoroutine(
      doAnimate(transform()->localScale(), {kPulseScale, kPulseScale, 1}, kPulseSeconds));
}

engine::Routine HintFinger::Scale(engine::Vector3 fromScale, engine::Vector3 toScale, float time) {
  const double start = engine::Time::time();
  while (true) {
    const double elapsed = engine::Time::time() - start;
    // A time of zero or less gives t = 1, which avoids the division and sets the target at once.
    // With time 0.5, a frame at 0.25 s gives t = 0.5, so a scale going from 1 to 1.1 stands at
    // 1.05.
    const float t = time > 0 ? std::clamp(static_cast<float>(elapsed / time), 0.0f, 1.0f) : 1.0f;
    transform()->set_localScale(glm::mix(fromScale, toScale, t));
    if (elapsed >= time) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine HintFinger::doAnimate(engine::Vector3 fromScale, engine::Vector3 toScale,
                                      float time) {
  // Each pulse hands over to the next one, so the finger breathes for as
  // long as it is shown.
  while (true) {
    co_await Scale(fromScale, toScale, time);
    if (Seen()) {
      co_await hideAnimate(toScale, {0, 0, 0}, time / 2);
      co_return;
    }
    std::swap(fromScale, toScale);
  }
}

engine::Routine HintFinger::hideAnimate(engine::Vector3 fromScale, engine::Vector3 toScale,
                                        float time) {
  co_await Scale(fromScale, toScale, time);
  gameObject()->SetActive(false);
}

}  // namespace game
