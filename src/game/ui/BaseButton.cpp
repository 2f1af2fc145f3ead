/*
 * Drives a UI button's visibility, interactable state, shine and pointer feedback on top of an
 * engine button and an optional template that holds its icons, labels, particles and effects.
 * RunAwake captures the resting scale once, and the show, pulse and shine code then works from
 * that value, so it must run before anything changes the scale. Pointer events are dropped while
 * the button is not interactable; otherwise they pulse the scale, play the press sound and invoke
 * the matching callbacks. Parts missing from the template are skipped, so a button without one
 * still works.
 */
#include "game/ui/BaseButton.h"

#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/ui/AudioHandler.h"
#include "game/ui/ShineUIFx.h"

namespace game {

void BaseButton::Awake() { RunAwake(true); }

void BaseButton::RunAwake(bool withAnimation) {
  // Awake, OnEnable and SetEnabled all come through here, and only the first call counts. A second
  // pass could record a half-animated scale, even zero, as the resting one.
  if (runAwake) return;
  runAwake = true;
  button = GetComponent<engine::UIButton>();
  rectTransform = GetComponent<engine::RectTransform>();
  initScale = transform()->localScale();
  if (withAnimation && doOnAwakeAnim) Show(true);
}

void BaseButton::OnEnable() {
  // The first enable is skipped because Awake already handles the initial show.
  if (firstOnEnable) {
    firstOnEnable = false;
    return;
  }
  RunAwake(true);
  Show(false);
}

void BaseButton::Start() {
  ShineUIFx* shine = Shine();
  if (!useShine || !shine) return;
  if (Interactable())
    shine->StartShine(gameObject(), initScale);
  else
    UsedShineOnInteractable = true;
}

ShineUIFx* BaseButton::Shine() const {
  return buttonTemplate ? buttonTemplate->ShineFx.get() : nullptr;
}

engine::UIButton* BaseButton::Button() {
  // Looked up on demand, so callers may use it before RunAwake has filled the field.
  if (!button) button = GetComponent<engine::UIButton>();
  return button.get();
}

engine::RectTransform* BaseButton::RectTransform() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  return rectTransform.get();
}

engine::ParticleSystem* BaseButton::Particles() const {
  return buttonTemplate ? buttonTemplate->Particles.get() : nullptr;
}

// Stays true while Hide is still shrinking the button, since deactivation waits for the tween to
// end. An inactive parent is not considered.
bool BaseButton::Enabled() const { return alive() && gameObject() && gameObject()->activeSelf(); }

bool BaseButton::Interactable() {
  engine::UIButton* b = Button();
  return b && b->interactable;
}

void BaseButton::set_Interactable(bool value) {
  if (ShineUIFx* shine = Shine()) {
    if (value && !shine->IsEnabled && UsedShineOnInteractable) {
      shine->StartShine(gameObject(), initScale);
    } else if (!value && shine->IsEnabled) {
      shine->StopShine(false);
      // Remembered so that the next switch to interactable resumes the shine.
      UsedShineOnInteractable = true;
    }
  }
  if (buttonTemplate)
    if (auto* group = buttonTemplate->GetComponent<engine::CanvasGroup>()) {
      // The fade can outlive the group, so the step holds a Ref and tests it before writing.
      engine::Ref<engine::CanvasGroup> target(group);
      engine::Tweens::Value(group->alpha, value ? 1.0f : kDisabledAlpha, kFadeSeconds,
                            [target](float a) {
                              if (target) target->alpha = a;
                            });
    }
  if (engine::UIButton* b = Button()) b->interactable = value;
}

void BaseButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!buttonTemplate || !buttonTemplate->Icon) return;
  // A null sprite hides the icon. The test must come before the move below, which empties the
  // pointer.
  buttonTemplate->Icon->gameObject()->SetActive(sprite != nullptr);
  buttonTemplate->Icon->sprite = std::move(sprite);
}

void BaseButton::SetDetailsIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!buttonTemplate || !buttonTemplate->DetailsIcon) return;
  buttonTemplate->DetailsIcon->gameObject()->SetActive(sprite != nullptr);
  buttonTemplate->DetailsIcon->sprite = std::move(sprite);
}

// Labels measure from their text, so the size is right in this frame.
void BaseButton::SetDetailsText(const std::string& text) {
  if (buttonTemplate && buttonTemplate->DetailsText) buttonTemplate->DetailsText->text = text;
}

void BaseButton::EnableDetails(bool enabled) {
  if (buttonTemplate && buttonTemplate->DetailsContainer)
    buttonTemplate->DetailsContainer->SetActive(enabled);
}

void BaseButton::EnableShine(bool enabled) {
  // Stored before the shine is looked up, so Start sees the choice even if this call ends in the
  // warning.
  useShine = enabled;
  ShineUIFx* shine = Shine();
  if (!shine) {
    engine::Debug::LogWarning("The button " + gameObject()->name() + " has no shine to " +
                              (enabled ? "start" : "stop"));
    return;
  }
  if (!enabled) {
    shine->StopShine(true);
  } else if (Interactable()) {
    shine->StartShine(gameObject(), initScale);
  } else {
    UsedShineOnInteractable = true;
  }
}

void BaseButton::SetEnabled(bool enabled, bool /*destroyOnDisable*/, bool allowRedo) {
  // Captures the resting scale without the awake animation, which would compete with the Show or
  // Hide that follows.
  RunAwake(false);
  if (enabled)
    Show(allowRedo);
  else
    Hide(allowRedo);
}

void BaseButton::Show(bool allowRedo) {
  if (!alive() || !gameObject()) return;
  if (gameObject()->activeSelf() && !allowRedo) return;
  engine::Transform* t = transform();
  if (doOnEnableAnim) {
    // Zeroed before activation, so the button never appears at full size ahead of the grow tween.
    t->set_localScale({0, 0, 0});
    gameObject()->SetActive(true);
    engine::Tweens::Scale(t, initScale, kShowSeconds).SetEase(engine::Ease::OutElastic);
  } else {
    t->set_localScale(initScale);
    gameObject()->SetActive(true);
  }
}

void BaseButton::Hide(bool allowRedo) {
  if (!gameObject()->activeSelf() && !allowRedo) return;
  if (!doOnDisableAnim) {
    gameObject()->SetActive(false);
    return;
  }
  // Deactivation waits for the shrink to finish, by which time the object may be gone; hence the
  // Ref and its test.
  engine::Ref<engine::GameObject> self(gameObject());
  engine::Tweens::Scale(transform(), {0, 0, 0}, kShowSeconds)
      .SetEase(engine::Ease::OutElastic)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

void BaseButton::AddListener(ListenerType type, std::function<void()> action) {
  // Other listener types are ignored here; press, release, enter and exit have their own
  // callbacks.
  if (type == ListenerType::OnClick)
    if (engine::UIButton* b = Button()) b->onClick.AddListener(std::move(action));
}

void BaseButton::RemoveListeners(ListenerType type) {
  if (type == ListenerType::OnClick)
    if (engine::UIButton* b = Button()) b->onClick.RemoveAllListeners();
}

void BaseButton::PulseScale(float factor, float outSeconds, float backSeconds) {
  // Both targets derive from initScale, not the current scale, so interrupted pulses don't add up.
  // With initScale 1 and factor 0.9, a pulse cut off at 0.95 still leads to 0.9 and back to 1.
  scalingTween.Kill();
  engine::Sequence pulse = engine::Tweens::NewSequence();
  pulse.Append(engine::Tweens::Scale(transform(), initScale * factor, outSeconds));
  pulse.Append(engine::Tweens::Scale(transform(), initScale, backSeconds));
  // An ended handle reads as inactive, which is all a cleared one says.
  scalingTween = pulse;
}

void BaseButton::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  if (!Interactable()) return;
  scalingTween.Kill();
  if (doClickAnim) PulseScale(kPressScale, kPressSeconds, kPressSeconds);
  if (doClickSound)
    if (AudioHandler* audio = AudioHandler::Instance()) audio->PlaySmallButton(0.5f);
  OnClickDown.Invoke(this);
}

void BaseButton::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
  if (!Interactable()) return;
  // Releasing after the pointer has left the button does not count, so a press can be cancelled by
  // dragging away.
  if (mouseover) OnClickUp.Invoke(this);
}

void BaseButton::OnPointerEnter(const engine::PointerEventData& /*eventData*/) {
  if (!Interactable()) return;
  scalingTween.Kill();
  if (doHoverAnim) PulseScale(kHoverScale, kHoverSeconds, kHoverBackSeconds);
  mouseover = true;
  OnClickEnter.Invoke(this);
}

void BaseButton::OnPointerExit(const engine::PointerEventData& /*eventData*/) {
  if (!Interactable()) return;
  mouseover = false;
  OnClickExit.Invoke(this);
}

}  // namespace game
