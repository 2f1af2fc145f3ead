/*
 * Places a stamp at random within its bounds and plays the press that prints it. Awake picks the
 * spot and tilt and looks up the Passport above; Show reveals the print directly, while Stamp
 * starts the Press coroutine. Press holds the book's page turning from its first step to its last.
 */
#include "game/passport/PassportStamp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

float Uniform(float a, float b) {
  // Sorted first, because the distribution requires its lower bound not to exceed the upper one.
  std::uniform_real_distribution<float> pick(std::min(a, b), std::max(a, b));
  return pick(engine::World::Current().random());
}

engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float k) {
  return a + (b - a) * k;
}

}  // namespace

// The bounds must be set before this runs. Only x, y and the z turn are replaced; the depth stays.
void PassportStamp::Awake() {
  engine::Vector3 at = transform()->localPosition();
  at.x = Uniform(MinPosition.x, MaxPosition.x);
  at.y = Uniform(MinPosition.y, MaxPosition.y);
  transform()->set_localPosition(at);
  engine::Vector3 turn = transform()->localEulerAngles();
  turn.z = Uniform(MinRotation, MaxRotation);
  transform()->set_localEulerAngles(turn);
  passport = gameObject()->GetComponentInParent<Passport>();
}

void PassportStamp::Show() {
  if (Sprite) Sprite->set_enabled(true);
}

void PassportStamp::Stamp() {
  // Nothing here clears the flag, so repeated calls cannot start a second press.
  if (stamped) return;
  stamped = true;
  StartCoroutine(Press());
}

// Outside a book there is no page turning to hold.
void PassportStamp::HoldBook(bool hold) {
  if (passport) passport->canFlip = !hold;
}

engine::Routine PassportStamp::Press() {
  pressing = true;
  HoldBook(true);
  if (CompleteSound) CompleteSound->Play();
  engine::Transform* tool = Stamper ? Stamper->transform() : nullptr;
  if (tool) {
    Stamper->Animate(0, 1, kFadeSeconds);
    const engine::Vector3 startAt = tool->localPosition();
    const engine::Vector3 startScale = tool->localScale();
    // The tool is a child of the stamp, so 0, 0 is the middle of the print.
    const engine::Vector3 endAt{0, 0, startAt.z};
    const engine::Vector3 endScale = startScale * kPressedScale;
    for (float t = 0; t < 1;) {
      t = std::min(1.0f, t + kApproachSpeed * static_cast<float>(engine::Time::deltaTime()));
      // The fourth power starts slowly and ends fast: halfway through, k is only 0.0625. Capping t
      // at 1 makes the last step land exactly on the end values.
      const float k = std::clamp(t * t * t * t, 0.0f, 1.0f);
      tool->set_localScale(Lerp(startScale, endScale, k));
      tool->set_localPosition(Lerp(startAt, endAt, k));
      co_await engine::NextFrame{};
    }
    Show();
    if (auto* sound = Stamper->GetComponent<engine::AudioSource>()) sound->Play();
    co_await Yielders::Get(kPressedSeconds);
    for (float t = 0; t < 1;) {
      t = std::min(1.0f, t + kReturnSpeed * static_cast<float>(engine::Time::deltaTime()));
      // The sine does the opposite, quick at first and then slowing: halfway through, k is already
      // about 0.71.
      const float k = std::clamp(std::sin(t * std::numbers::pi_v<float> / 2), 0.0f, 1.0f);
      tool->set_localScale(Lerp(endScale, startScale, k));
      tool->set_localPosition(Lerp(endAt, startAt, k));
      co_await engine::NextFrame{};
    }
    Stamper->Animate(1, 0, kFadeSeconds);
    co_await Yielders::Get(kFadeSeconds);
  } else {
    Show();
  }
  co_await Yielders::Get(kAfterFadeSeconds);
  // Both branches reach this line, so a stamp without a tool releases the book as well.
  HoldBook(false);
  pressing = false;
}

}  // namespace game
