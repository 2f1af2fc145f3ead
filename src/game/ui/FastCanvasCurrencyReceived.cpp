/*
 * Runs the effect under the caller's canvas and counts its running parts, so that onComplete fires
 * once the count is back at zero. Init finds the canvas, instantiates the template and hands over
 * to Receive, which starts the label tweens and one copy of the icon template per icon. The label
 * and each icon raise CurrentItems when they start and lower it in their own completion callback,
 * while WhenDone polls the number once a frame.
 */
#include "game/ui/FastCanvasCurrencyReceived.h"

#include <algorithm>
#include <string>

#include "engine/Canvas.h"
#include "engine/Debug.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "game/common/TrekvaleManager.h"
#include "game/ui/FlyInTweens.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector3;

constexpr const char* kRootName = "FastCanvasCurrencyReceived";
constexpr engine::Vector2 kIconSize{60, 60};
constexpr engine::Vector2 kLabelSize{300, 80};
constexpr int kSortingOrder = 30;

// Receive finds a picture only for types with a configuration, and BuildTemplate makes those from
// this list, so a new type has to be added here too.
constexpr FastCanvasCurrencyReceivedType kTemplateTypes[] = {
    FastCanvasCurrencyReceivedType::Coins,
    FastCanvasCurrencyReceivedType::Tickets,
    FastCanvasCurrencyReceivedType::Energy,
    FastCanvasCurrencyReceivedType::Booster5050,
    FastCanvasCurrencyReceivedType::BoosterFreeze,
    FastCanvasCurrencyReceivedType::BoosterBullseye,
    FastCanvasCurrencyReceivedType::BoosterNewspaper,
    FastCanvasCurrencyReceivedType::Item,
    FastCanvasCurrencyReceivedType::Gem};

GameObject* UiObject(const char* name, engine::Transform* parent, engine::Vector2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->set_sizeDelta(size);
  return o;
}

}  // namespace

FastCanvasCurrencyReceived* FastCanvasCurrencyReceived::Init(
    GameObject* caller, FastCanvasCurrencyReceivedType type, int64_t amount,
    const Vector3& startPos, GameObject* targetPos, float timeScale,
    std::shared_ptr<engine::Sprite> customSprite, Callback onComplete) {
  engine::Canvas* canvas = caller ? caller->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas) {
    engine::Debug::LogError(kNoCanvasError);
    return nullptr;
  }
  engine::Prefab prefab = engine::Resources::Load(kTemplatePath);
  GameObject* obj = prefab ? engine::Instantiate(prefab, canvas->transform()) : nullptr;
  auto* effect = obj ? obj->GetComponent<FastCanvasCurrencyReceived>() : nullptr;
  if (!effect) {
    engine::Debug::LogError(std::string("Missing template ") + kTemplatePath);
    // Without the component nothing would ever run or remove this instance, so it must not stay
    // under the canvas.
    if (obj) engine::Destroy(obj);
    return nullptr;
  }
  // Receive reports nothing back, so a type without a configuration still yields a non-null effect
  // here.
  effect->Receive(type, startPos, amount, targetPos, timeScale, std::move(customSprite),
                  std::move(onComplete));
  return effect;
}

void FastCanvasCurrencyReceived::Receive(FastCanvasCurrencyReceivedType type,
                                         const Vector3& startPos, int64_t amount,
                                         GameObject* target, float timeScale,
                                         std::shared_ptr<engine::Sprite> customSprite,
                                         Callback onComplete) {
  auto entry = std::find_if(CollectableConfigs.begin(), CollectableConfigs.end(),
                            [type](const auto& c) { return c.Type == type; });
  if (entry == CollectableConfigs.end()) {
    engine::Debug::LogError(kNoConfigError + ToString(type));
    return;
  }
  const float ts = flyin::SafeTimeScale(timeScale);
  // Moves the root, so the label, which is placed relative to it, rises from the start as well.
  transform()->set_position(startPos);
  // Replaced before the entry is copied below, so each icon gets the custom picture. The list
  // entry keeps it for later calls on this effect.
  if (customSprite) entry->Sprite = std::move(customSprite);
  const FastCanvasCurrencyReceivedItemConfig config = *entry;
  // The tween callbacks run later, when the effect may be gone, so they hold a Ref and test it
  // before touching the count.
  Ref<FastCanvasCurrencyReceived> self(this);

  if (Amount) {
    Amount->text = "+" + TrekvaleManager::GetPrettyNumber(amount);
    ++CurrentItems;
    Amount->set_alpha(0);
    Tweens::Alpha(Amount.get(), 1, kLabelFadeSeconds);
    engine::Transform* label = Amount->transform();
    flyin::Then(Tweens::MoveLocal(label, label->localPosition() + Vector3(0, kLabelRise, 0),
                                  kLabelRiseSeconds)
                    .SetDelay(kLabelRiseDelay)
                    .SetEase(engine::Ease::InOutSine),
                [self] {
                  if (self) --self->CurrentItems;
                });
    // Fades from 2.2 s to 2.45 s, while the rise ends at 2.6 s (0.1 delay plus 2.5). The rise is
    // the tween that is counted, so the label is already invisible when its part is reported done.
    Tweens::Alpha(Amount.get(), 0, kLabelFadeSeconds).SetDelay(kLabelFadeOutDelay);
  }

  // Clamped as 64 bits before the cast, so a huge amount cannot wrap: 7 gives 7 icons, 5000 gives
  // 30, and zero or less gives none. The label still shows the full amount.
  const int count = static_cast<int>(std::clamp<int64_t>(amount, 0, kMaxIcons));
  Ref<GameObject> aim(target);
  for (int i = 0; i < count && CollectableItem; ++i) {
    FastCanvasCurrencyReceivedItem* item = CollectableItem->Copy(transform());
    // Behind the label and the icons before it.
    item->transform()->SetAsFirstSibling();
    // The copy arrives inactive, so its picture is in place before it is switched on.
    item->Configure(config);
    item->gameObject()->SetActive(true);
    // Counted before Appear, because an item without an Icon runs the callback inside that call
    // and would lower the count before it had been raised.
    ++CurrentItems;
    item->Appear(startPos, target, ts, [self, aim] {
      if (!self) return;
      self->Arrived(aim);
      --self->CurrentItems;
    });
  }
  // Started after all the parts are counted; earlier, it could find zero and report the end before
  // an icon had left.
  StartCoroutine(WhenDone(std::move(onComplete)));
}

void FastCanvasCurrencyReceived::Arrived(const Ref<GameObject>& target) {
  if (arrived) return;
  // Set before the target is tested, so a first landing without a target uses up the pulse too.
  // The four legs go to 0.9, back, to 0.9 and back, which takes 0.8 s and ends at the size the
  // target started with.
  arrived = true;
  if (!target) return;
  // No flash ease in the tween library: a sine in and out gives the same
  // squeeze and release over the four legs.
  Tweens::Scale(target->transform(), Vector3(kPulseScale), kPulseLegSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(kPulseLegs, engine::LoopType::Yoyo);
}

// Takes the callback by value, since the coroutine runs on after Receive has returned. The count
// is tested before the first wait, so a call that started no part finishes without waiting a
// frame.
engine::Routine FastCanvasCurrencyReceived::WhenDone(Callback onComplete) {
  while (CurrentItems > 0) co_await engine::NextFrame{};
  if (onComplete) onComplete();
}

GameObject* FastCanvasCurrencyReceived::BuildTemplate() {
  GameObject* root = UiObject(kRootName, nullptr, {0, 0});
  auto* effect = root->AddComponent<FastCanvasCurrencyReceived>();
  for (FastCanvasCurrencyReceivedType type : kTemplateTypes) {
    const std::string name = ToString(type);
    effect->CollectableConfigs.push_back(
        {type, std::make_shared<engine::Sprite>(engine::Sprite{name, nullptr})});
  }

  GameObject* item = UiObject("CollectableItem", root->transform(), kIconSize);
  // Stays off because it is only a source for copies; Receive switches on the copies, not this
  // one.
  item->SetActive(false);
  auto* collectable = item->AddComponent<FastCanvasCurrencyReceivedItem>();
  GameObject* icon = UiObject("Icon", item->transform(), kIconSize);
  auto* image = icon->AddComponent<engine::UIImage>();
  image->raycastTarget = false;
  image->sortingOrder = kSortingOrder;
  collectable->Icon = image;
  effect->CollectableItem = collectable;

  GameObject* amount = UiObject("Amount", root->transform(), kLabelSize);
  auto* label = amount->AddComponent<engine::TextLabel>();
  label->worldSpace = false;
  // One step above the icons, so the amount is drawn over them.
  label->sortingOrder = kSortingOrder + 1;
  label->set_alpha(0);
  effect->Amount = label;
  return root;
}

}  // namespace game
