#pragma once
// Tooltip bubbles: one in the world, loaded from the common content bundle,
// and one on a canvas, from its resource template. Each reacts to its first
// tap only: the world bubble stays until then, the canvas one hides itself
// after a while.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentBundles.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/common/SharedBundle.h"

namespace game {

class TooltipInfoScript : public engine::Behaviour {
 public:
  static constexpr const char* kBundleName = kSharedBundle;
  static constexpr const char* kAssetName = "TooltipInfo";
  static constexpr const char* kUITemplatePath = "GlobalResources/UITooltip";
  static constexpr const char* kNoCallerLog = "A tooltip needs a component to load it on: ";
  static constexpr const char* kNoCanvasLog = "No canvas above the tooltip's target: ";
  static constexpr float kWorldZ = -9;
  static constexpr float kHideSeconds = 3;
  static constexpr float kAnimatorSpeed = 3;

  engine::Ref<engine::TextLabel> text;
  std::vector<engine::Ref<engine::TextLabel>> uiTexts;
  engine::Ref<engine::Transform> tail;
  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::SpriteRenderer> Background;
  bool IsUI = false;

  // A world bubble at worldPos; caller runs the asset load.
  static void Show(engine::Behaviour* caller, const std::string& text, engine::Vector3 worldPos,
                   bool flipY = false, float xScale = 1, float yScale = 1, float arrowPosX = 0);
  // A bubble on the canvas that holds target, offset from the target in the
  // canvas's units; nothing without a canvas.
  static void ShowUI(engine::Behaviour* caller, const std::string& text, engine::Transform* target,
                     engine::Vector3 offset);

  // The bundle's bubble (registered as kAssetName) and the canvas one
  // (registered under kUITemplatePath).
  static engine::GameObject* BuildWorldTemplate(const engine::ContentBundle& bundle);
  static engine::GameObject* BuildUITemplate();

  void Awake() override;
  // The tap handler and the canvas bubble's auto-hide.
  void Clicked();
  engine::Routine SlowHide();

 private:
  bool clicked = false;
  engine::Tweener fadeIn_;
};

}  // namespace game
