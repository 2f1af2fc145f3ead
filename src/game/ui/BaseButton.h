#pragma once
// The game's interface button: a wrapper around the engine's button that
// adds press, hover and show animations, the press sound, pointer events
// for content and the template's shine.
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/EventSystems.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "game/ui/ButtonTemplate.h"

namespace game {

class BaseButton : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  enum class ListenerType { OnClick = 0 };
  using Event = engine::UIButton::ClickEvent;

  static constexpr float kPressScale = 0.9f;
  static constexpr float kPressSeconds = 0.1f;
  static constexpr float kHoverScale = 1.1f;
  static constexpr float kHoverSeconds = 0.2f;
  static constexpr float kHoverBackSeconds = 0.3f;
  static constexpr float kShowSeconds = 1;
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kDisabledAlpha = 0.5f;

  engine::Ref<game::ButtonTemplate> buttonTemplate;
  bool useShine = false;
  bool doHoverAnim = true;
  bool doClickAnim = true;
  bool doClickSound = true;
  bool doOnAwakeAnim = false;
  bool doOnEnableAnim = false;
  bool doOnDisableAnim = false;
  Event OnClickDown;
  Event OnClickUp;
  Event OnClickEnter;
  Event OnClickExit;
  engine::Ref<engine::UIButton> button;
  engine::Ref<engine::RectTransform> rectTransform;
  bool mouseover = false;
  bool firstOnEnable = true;
  // The scale at creation; every animation returns to it.
  engine::Vector3 initScale{1, 1, 1};
  engine::Tweener scalingTween;
  // Start the shine once the button becomes interactable.
  bool UsedShineOnInteractable = false;
  bool runAwake = false;

  bool Interactable();
  void set_Interactable(bool value);
  // The object exists and is active itself.
  bool Enabled() const;
  engine::UIButton* Button();
  engine::RectTransform* RectTransform();
  game::ButtonTemplate* ButtonTemplate() const { return buttonTemplate.get(); }
  engine::ParticleSystem* Particles() const;

  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetDetailsIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetDetailsText(const std::string& text);
  void EnableDetails(bool enabled);
  void EnableShine(bool enabled);
  // destroyOnDisable has no effect.
  void SetEnabled(bool enabled, bool destroyOnDisable = false, bool allowRedo = false);
  void AddListener(ListenerType type, std::function<void()> action);
  void RemoveListeners(ListenerType type);

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnPointerEnter(const engine::PointerEventData& eventData) override;
  void OnPointerExit(const engine::PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void RunAwake(bool withAnimation);
  void Show(bool allowRedo);
  void Hide(bool allowRedo);
  // initScale x factor, then back to initScale.
  void PulseScale(float factor, float outSeconds, float backSeconds);
  ShineUIFx* Shine() const;
};

}  // namespace game
