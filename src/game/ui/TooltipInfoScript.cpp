/*
 * Shows tooltip bubbles in two forms and takes each down once. Show loads the world bubble through
 * a coroutine on the caller and shapes it in the load's callback, while ShowUI instantiates the
 * canvas one directly, animates it and starts SlowHide. Both end in Clicked, which plays the
 * closing tween that fits IsUI and then destroys the object. The two Build methods make the
 * templates and set the references that the other methods test before use.
 */
#include "game/ui/TooltipInfoScript.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "game/common/Messages.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/Yielders.h"

namespace game {
namespace {

constexpr const char* kBackgroundName = "Background";
constexpr const char* kTailName = "Tail";
constexpr const char* kTextName = "Text";
constexpr int kSortingOrder = 200;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRiseUnits = 100;

// Runs from tween completions, by when the object may already be gone; the Ref is then empty and
// nothing happens.
void DestroyLater(const engine::Ref<engine::GameObject>& go) {
  if (go) engine::Destroy(go.get());
}

}  // namespace

void TooltipInfoScript::Show(engine::Behaviour* caller, const std::string& text,
                             engine::Vector3 worldPos, bool flipY, float xScale, float yScale,
                             float arrowPosX) {
  if (!caller) {
    engine::Debug::LogWarning(kNoCallerLog + text);
    return;
  }
  caller->StartCoroutine(TrekvaleManager::GetAsset(
      kBundleName, kAssetName,
      [text, worldPos, flipY, xScale, yScale, arrowPosX](const engine::Prefab& prefab) {
        // The load has logged why there is no bubble.
        if (!prefab) return;
        engine::GameObject* obj = engine::Instantiate(prefab);
        if (!obj) return;
        engine::Transform* t = obj->transform();
        t->set_localScale({xScale, yScale, 1});
        auto* tip = obj->GetComponent<TooltipInfoScript>();
        // Turning the root over moves the tail from below the bubble to above it. The background's
        // own flip is toggled to cancel the mirroring of its picture, and the text is turned back
        // further down.
        if (flipY) {
          engine::Vector3 s = t->localScale();
          t->set_localScale({s.x, -s.y, s.z});
          if (tip && tip->Background) tip->Background->flipY = !tip->Background->flipY;
          engine::Vector3 p = t->localPosition();
          t->set_localPosition({p.x, -p.y, p.z});
        }
        // The z of worldPos is not used; the bubble sits at kWorldZ.
        t->set_position({worldPos.x, worldPos.y, kWorldZ});
        if (!tip) return;
        // Moved in world space after the root is scaled and placed, so an arrowPosX of 0.5 shifts
        // the tail by half a world unit whatever xScale is.
        if (tip->tail)
          tip->tail->set_position(tip->tail->position() + engine::Vector3(arrowPosX, 0, 0));
        if (tip->text) {
          tip->text->text = text;
          // A second negative scale undoes the root's: -1 times -1 is 1, so the letters stand
          // upright.
          if (flipY) {
            engine::Transform* tt = tip->text->transform();
            engine::Vector3 s = tt->localScale();
            tt->set_localScale({s.x, -s.y, s.z});
          }
        }
      }));
}

void TooltipInfoScript::ShowUI(engine::Behaviour* caller, const std::string& text,
                               engine::Transform* target, engine::Vector3 offset) {
  // A null target gives a null canvas too, so the one check below covers both and target can be
  // used freely after it.
  auto* canvas = target ? target->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) {
    engine::Debug::LogWarning(kNoCanvasLog + text);
    return;
  }
  engine::GameObject* obj =
      engine::Instantiate(engine::Resources::Load(kUITemplatePath), canvas->transform());
  if (!obj) return;
  auto* tip = obj->GetComponent<TooltipInfoScript>();
  if (!tip) return;
  for (auto& label : tip->uiTexts)
    if (label) label->text = text;
  // Decides how Clicked closes the bubble: a fade for the canvas, a shrink for the world.
  tip->IsUI = true;

  engine::Transform* t = obj->transform();
  // The target's world position is first turned into the canvas's local space, so the offset adds
  // in canvas units. This fits because the bubble is made a direct child of the canvas.
  const engine::Vector3 place =
      canvas->transform()->InverseTransformPoint(target->position()) + offset;
  t->set_localPosition(place);
  t->set_localScale({0, 0, 0});
  if (tip->cg) {
    engine::Ref<engine::CanvasGroup> group = tip->cg;
    // The tweener is kept so that Clicked can stop it. The handler holds a Ref to the group, as
    // the bubble may go before the fade ends.
    tip->fadeIn_ = engine::Tweens::Value(group->alpha, 1, kFadeSeconds, [group](float a) {
                     if (group) group->alpha = a;
                   }).SetEase(engine::Ease::InOutSine);
  }
  engine::Tweens::Scale(t, {1, 1, 1}, kFadeSeconds).SetEase(engine::Ease::InOutSine);
  // The rise lasts the whole waiting time: 100 units in 3 seconds, while the fade and the growth
  // are done after half a second.
  engine::Tweens::MoveLocal(t, place + engine::Vector3(0, kRiseUnits, 0), kHideSeconds)
      .SetEase(engine::Ease::InOutSine);
  engine::Behaviour* host = caller ? caller : tip;
  // Left alone, the bubble waits 3 seconds and then fades for 0.5, so it is gone after about 3.5.
  host->StartCoroutine(tip->SlowHide());
}

void TooltipInfoScript::Awake() {
  Handle(messages::kClicked, &TooltipInfoScript::Clicked);
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true))
    animator->speed = kAnimatorSpeed;
}

void TooltipInfoScript::Clicked() {
  // A second tap, or the timer running out during the closing tween, stops here, so there is one
  // fade and one destroy.
  if (clicked) return;
  clicked = true;
  engine::Ref<engine::GameObject> self(gameObject());
  if (IsUI) {
    // Without this a tap during the first half second would leave two tweens writing the same
    // alpha in opposite directions.
    fadeIn_.Kill();
    // With no group there is nothing to fade, so the bubble goes at once.
    if (!cg) {
      DestroyLater(self);
      return;
    }
    engine::Ref<engine::CanvasGroup> group = cg;
    // Starts from the present alpha, so a bubble tapped at 0.4 fades from 0.4 and does not flash
    // to full first.
    engine::Tweens::Value(group->alpha, 0, kFadeSeconds,
                          [group](float a) {
                            if (group) group->alpha = a;
                          })
        .SetEase(engine::Ease::InSine)
        .OnComplete([self] { DestroyLater(self); });
    return;
  }
  engine::Tweens::Scale(transform(), {0, 0, 0}, kFadeSeconds)
      .SetEase(engine::Ease::InBack)
      .OnComplete([self] { DestroyLater(self); });
}

engine::Routine TooltipInfoScript::SlowHide() {
  // The routine may run on another component, so the bubble can be gone.
  engine::Ref<TooltipInfoScript> self(this);
  co_await Yielders::Get(kHideSeconds);
  // Calls the tap handler itself, so a bubble already tapped but still fading is left to finish.
  if (self) self->Clicked();
}

engine::GameObject* TooltipInfoScript::BuildWorldTemplate(const engine::ContentBundle&) {
  engine::GameObject* root = engine::GameObject::Create(kAssetName);
  auto* tip = root->AddComponent<TooltipInfoScript>();
  auto* collider = root->AddComponent<engine::BoxCollider2D>();
  // The same size as the background below, so the area that takes taps matches the visible box.
  collider->size = {3, 1.5f};

  auto* background = engine::GameObject::Create(kBackgroundName, root->transform())
                         ->AddComponent<engine::SpriteRenderer>();
  background->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  background->size = {3, 1.5f};
  background->sortingOrder = kSortingOrder;
  tip->Background = background;

  engine::GameObject* tailObj = engine::GameObject::Create(kTailName, root->transform());
  // The box reaches down to -0.75, so the tail's centre lies 0.1 below its lower edge.
  tailObj->transform()->set_localPosition({0, -0.85f, 0});
  tailObj->AddComponent<engine::SpriteRenderer>()->sortingOrder = kSortingOrder;
  tip->tail = tailObj->transform();

  auto* label =
      engine::GameObject::Create(kTextName, root->transform())->AddComponent<engine::TextLabel>();
  label->fontSize = 0.4f;
  label->set_color(engine::Color::black());
  // One above the background and tail, which would otherwise compete with the text for the same
  // order.
  label->sortingOrder = kSortingOrder + 1;
  tip->text = label;
  return root;
}

engine::GameObject* TooltipInfoScript::BuildUITemplate() {
  engine::GameObject* root = engine::GameObject::Create("UITooltip");
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({420, 160});
  auto* tip = root->AddComponent<TooltipInfoScript>();
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // Starts invisible, since ShowUI fades from whatever alpha the group has up to 1.
  group->alpha = 0;
  tip->cg = group;
  // No collider: canvas units are not world units, and a box this size
  // would catch the taps meant for the world behind it. It hides itself.

  engine::GameObject* bg = engine::GameObject::Create(kBackgroundName, root->transform());
  bg->AddComponent<engine::RectTransform>()->set_sizeDelta({420, 160});
  auto* sprite = bg->AddComponent<engine::SpriteRenderer>();
  sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
  sprite->size = {420, 160};
  tip->Background = sprite;

  engine::GameObject* textObj = engine::GameObject::Create(kTextName, root->transform());
  // Smaller than the 420 by 160 background, which leaves 20 units at each side and 15 above and
  // below.
  textObj->AddComponent<engine::RectTransform>()->set_sizeDelta({380, 130});
  auto* label = textObj->AddComponent<engine::TextLabel>();
  label->worldSpace = false;
  label->fontSize = 32;
  // ShowUI fills the labels in uiTexts, so a label missing from this list would stay without the
  // tooltip's text.
  tip->uiTexts.emplace_back(label);
  return root;
}

}  // namespace game
