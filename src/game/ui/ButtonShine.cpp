/*
 * Builds a masked glint, and optionally a sparkle, once in Start, then drives them from one
 * endless coroutine. Start, OnEnable and Enable go through StartLoop, which replaces a running
 * loop, so two loops never sweep the same glint. Stop only raises a flag that the loop reads
 * between sweeps, and Enable alone lowers it again.
 */
#include "game/ui/ButtonShine.h"

#include "engine/SpriteMask.h"
#include "engine/Tween.h"
#include "game/common/Yielders.h"
#include "game/ui/AnimatorControllers.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/SetSortingOrder.h"

namespace game {

void ButtonShine::Enable() {
  started = true;
  stopped = false;
  StartLoop();
}

void ButtonShine::Stop() { stopped = true; }

void ButtonShine::Start() {
  Build();
  StartLoop();
  started = true;
}

// The first enable comes before Start, when nothing is built yet, so the guard leaves that first
// loop to Start. After Stop, a re-enable starts a loop that waits and then ends without a sweep.
void ButtonShine::OnEnable() {
  if (started && shineObject) StartLoop();
}

void ButtonShine::StartLoop() {
  if (loop_.running()) StopCoroutine(loop_);
  loop_ = StartCoroutine(Loop());
}

void ButtonShine::Build() {
  using namespace engine;
  const int topLayer = PopupsManager::kTopLayerIndex;
  GameObject* mask = GameObject::Create(kMaskName, transform());
  mask->set_layer(topLayer);
  mask->transform()->set_localPosition({0, 0, -0.1f});
  mask->transform()->set_localScale({1, 1, 1});
  mask->AddComponent<SpriteMask>()->sprite = MaskSprite;

  GameObject* shine = GameObject::Create(kShineName, mask->transform());
  shine->set_layer(topLayer);
  shine->transform()->set_localPosition({0, kShineFromY, -0.1f});
  shine->transform()->set_localEulerAngles({0, 0, ShineRotation});
  shine->transform()->set_localScale(glowSpriteScale.x == 0 ? Vector3(1, 1, 1) : glowSpriteScale);
  auto* glint = shine->AddComponent<SpriteRenderer>();
  glint->sprite = GlowSprite;
  // Fully transparent until the first sweep sets GlowColor, so the glint stays unseen during the
  // first wait.
  glint->set_color(Color(0, 0, 0, 0));
  if (auto* order = GetComponent<SetSortingOrder>()) glint->sortingOrder = order->sortingOrder;
  shineObject = shine;

  if (!shouldSparkle) return;
  GameObject* parent = GameObject::Create(kSparkleParentName, transform());
  parent->transform()->set_localScale(sparkleScale.x == 0 ? Vector3(1, 1, 1) : sparkleScale);
  Vector3 at = sparklePosition;
  if (at.z == 0) at.z = -0.2f;
  parent->transform()->set_localPosition(at);
  GameObject* sparkle = GameObject::Create(kSparkleName, parent->transform());
  sparkle->set_layer(topLayer);
  sparkle->AddComponent<SpriteRenderer>();
  sparkle->AddComponent<Animator>()->set_controller(AnimatorControllers::Load(kSparkleController));
  sparkle->SetActive(false);
  sparkleParent = parent;
  sparkleObject = sparkle;
}

engine::Routine ButtonShine::Loop() {
  co_await Yielders::Get(static_cast<float>(extraDelay + kFirstWait));
  while (!stopped) {
    engine::Animator* bounce = shouldSparkle ? GetComponent<engine::Animator>() : nullptr;
    if (shouldSparkle) {
      if (sparkleObject) {
        // Switched off first because the sparkle is still active from the previous sweep, and only
        // a real change to active enables its animator anew.
        sparkleObject->SetActive(false);
        sparkleObject->SetActive(true);
      }
      if (bounce) bounce->SetBool(kBounce, true);
    }
    if (shineObject) {
      if (auto* glint = shineObject->GetComponent<engine::SpriteRenderer>())
        glint->set_color(GlowColor);
      engine::Transform* t = shineObject->transform();
      // Back to the start below the button before each sweep. The sweep takes 2 s and the next
      // comes after 0.1 + 5 = 5.1 s, so the moves do not overlap within a loop.
      t->set_localPosition({0, kShineFromY, -0.01f});
      engine::Tweens::MoveLocal(t, {0, kShineToY, -0.01f}, kSweepSeconds)
          .SetEase(engine::Ease::InSine);
    }
    co_await Yielders::Get(static_cast<float>(kBounceSeconds));
    // Looked up again rather than reusing the pointer from before the wait, since the component
    // may have been removed in between.
    if (shouldSparkle)
      if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool(kBounce, false);
    co_await Yielders::Get(static_cast<float>(kPauseSeconds));
  }
}

}  // namespace game
