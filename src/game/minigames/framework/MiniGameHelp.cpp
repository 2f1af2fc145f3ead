/*
 * Runs one hand hint at a time. ShowDrag and ShowClick first cancel whatever is running, then
 * start a coroutine that places the hand, records checkPos and drives the tweens. Update compares
 * each new press with checkPos while active is set and cancels on a near one. CancelAll is the
 * common way out, so a new kind of hint has to be stopped there too.
 */
#include "game/minigames/framework/MiniGameHelp.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "game/common/CameraHandler.h"
#include "game/common/Yielders.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.1f;
constexpr float kHandOutSeconds = 0.25f;
// Counted from the start of the fade-out, so after 0.25 s of fading the hand stays invisible for
// about 0.75 s.
constexpr float kDragPause = 1;
constexpr float kDragScale = 0.8f;
constexpr float kClickScale = 0.7f;
constexpr float kPressSeconds = 0.5f;
// Counted from the start of the press, so 0.5 s goes into shrinking and 1.5 s into holding.
constexpr float kHoldSeconds = 2;

}  // namespace

void MiniGameHelp::Update() {
  if (!active || !engine::Input::GetMouseButtonDown(0)) return;
  CameraHandler* rig = CameraHandler::Instance(gameObject());
  engine::Camera* cam = rig ? rig->GetCamera(CameraHandlerCameraType::OrthographicCamera) : nullptr;
  if (!cam) return;
  const engine::Vector3 press = cam->ScreenToWorldPoint(engine::Input::mousePosition());
  // Measured in x and y only. With the default of 3 and a hint at (0, 0), a press at (2, 2) is
  // about 2.83 away and cancels; one at (3, 0) does not, as the limit itself is excluded.
  if (glm::distance(engine::Vector2(press), engine::Vector2(checkPos)) < MaxClickDistance)
    CancelAll(true);
}

void MiniGameHelp::FadeHand(float to, float seconds, std::function<void()> done) {
  if (!handObject) return;
  auto* sprite = handObject->GetComponent<engine::SpriteRenderer>();
  // Without a sprite there is nothing to fade, so the callback runs at once and the hand still
  // gets hidden.
  if (!sprite) {
    if (done) done();
    return;
  }
  engine::Tweener fade = engine::Tweens::Alpha(sprite, to, seconds);
  if (done) fade.OnComplete(std::move(done));
}

// The old tweens are killed before the fade starts, since a later Kill on the hand would take the
// fade with it. Clearing active first makes Update ignore presses during the fade.
void MiniGameHelp::CancelAll(bool disableAfterFade) {
  active = false;
  if (handObject) engine::Tweens::Kill(handObject.get());
  if (dragRoutine.running()) StopCoroutine(dragRoutine);
  if (clickRoutine.running()) StopCoroutine(clickRoutine);
  // The callback holds its own reference to the hand and tests it again, so it does not need this
  // object when the fade ends.
  engine::Ref<engine::GameObject> hand = handObject;
  FadeHand(0, kFadeSeconds, [hand, disableAfterFade] {
    if (disableAfterFade && hand) hand->SetActive(false);
  });
}

void MiniGameHelp::ShowDrag(const engine::Vector3& from, const engine::Vector3& to) {
  // Passes false because the coroutine is about to show the hand again. It must run before active
  // is set, as it clears the flag.
  CancelAll(false);
  active = true;
  dragRoutine = StartCoroutine(Drag(from, to));
}

void MiniGameHelp::ShowClick(const engine::Vector3& worldPosition, bool hold) {
  CancelAll(false);
  active = true;
  clickRoutine = StartCoroutine(Click(worldPosition, hold));
}

engine::Routine MiniGameHelp::Drag(engine::Vector3 from, engine::Vector3 to) {
  if (!handObject) co_return;
  engine::Transform* hand = handObject->transform();
  // Ends the fade-out that CancelAll has just begun, which would otherwise work against the
  // fade-in below.
  engine::Tweens::Kill(handObject.get());
  hand->set_localScale({1, 1, 1});
  // The hand keeps its own depth; the z of the two points is not used for its position.
  const float z = hand->position().z;
  const engine::Vector3 start{from.x, from.y, z};
  const engine::Vector3 end{to.x, to.y, z};
  hand->set_position(start);
  checkPos = start;
  // Half a second per unit.
  const float travel = glm::distance(from, to) * 0.5f;
  handObject->SetActive(true);
  FadeHand(1, kFadeSeconds);
  // For a drag of 4 units one round is 2 s of travel, 1 s of pause and 0.1 s of fade-in.
  while (true) {
    engine::Tweens::Scale(hand, {kDragScale, kDragScale, kDragScale}, 0.2f)
        .SetEase(engine::Ease::InQuad);
    engine::Tweens::Move(hand, end, travel).SetEase(engine::Ease::InOutQuart);
    co_await Yielders::Get(travel);
    FadeHand(0, kHandOutSeconds);
    co_await Yielders::Get(kDragPause);
    // Moved back while the hand is invisible, so the jump to the start is not seen.
    hand->set_position(start);
    hand->set_localScale({1, 1, 1});
    FadeHand(1, kFadeSeconds);
    co_await Yielders::Get(kFadeSeconds);
  }
}

engine::Routine MiniGameHelp::Click(engine::Vector3 at, bool hold) {
  if (!handObject) co_return;
  engine::Transform* hand = handObject->transform();
  engine::Tweens::Kill(handObject.get());
  hand->set_localScale({1, 1, 1});
  const engine::Vector3 point{at.x, at.y, hand->position().z};
  hand->set_position(point);
  checkPos = point;
  handObject->SetActive(true);
  FadeHand(1, kFadeSeconds);
  const engine::Vector3 pressed{kClickScale, kClickScale, kClickScale};
  if (!hold) {
    // A tapping pulse until cancelled.
    engine::Tweens::Scale(hand, pressed, kPressSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The endless tween goes on after the coroutine has ended, so it is Tweens::Kill that stops
    // it, not StopCoroutine.
    co_return;
  }
  while (true) {
    engine::Tweens::Scale(hand, pressed, kPressSeconds).SetEase(engine::Ease::InQuad);
    co_await Yielders::Get(kHoldSeconds);
    engine::Tweens::Scale(hand, {1, 1, 1}, kPressSeconds).SetEase(engine::Ease::OutQuad);
    co_await Yielders::Get(kPressSeconds);
  }
}

void MiniGameHelp::ShowSpeechBubble(const std::string& text, std::function<void()> onClick) {
  SpeechBubble* bubble = SpeechBubble::Show(text, std::move(onClick), false, {}, false);
  if (!bubble) return;
  // The bubble is moved under the help object before its position is set, because that position is
  // relative to the parent. CancelAll does not touch the bubble.
  bubble->transform()->SetParent(transform(), false);
  bubble->transform()->set_localPosition({0, 0, -0.1f});
  if (bubble->Container) bubble->Container->transform()->set_localPosition({0, 0, 0});
  bubble->gameObject()->AddComponent<MiniGameHelpSpeechBubble>();
}

}  // namespace game
