#pragma once
// The canvas fly-in, for popups drawn on a canvas: a label with the amount
// rises at the start while up to 30 icons pop up, spread out and dive into
// the target, which pulses once when the first one lands. The caller hears
// back when the label and every icon are done; the emptied effect stays
// under its canvas until the canvas goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/ui/FastCanvasCurrencyReceivedItem.h"
#include "game/ui/FastCanvasCurrencyReceivedItemConfig.h"

namespace game {

class FastCanvasCurrencyReceived : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kTemplatePath = "GlobalResources/All/FastCanvasCurrencyReceived";
  static constexpr const char* kNoCanvasError =
      "FastCanvasCurrencyReceived: caller must be a child of a Canvas";
  static constexpr const char* kNoConfigError = "FastCanvasCurrencyReceived: no config for type ";
  static constexpr int kMaxIcons = 30;
  // The label's timings, which the time scale leaves alone.
  static constexpr float kLabelFadeSeconds = 0.25f;
  static constexpr float kLabelRiseDelay = 0.1f;
  static constexpr float kLabelRise = 50;
  static constexpr float kLabelRiseSeconds = 2.5f;
  static constexpr float kLabelFadeOutDelay = 2.2f;
  // The target's pulse on the first arrival.
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseLegSeconds = 0.2f;
  static constexpr int kPulseLegs = 4;

  std::vector<FastCanvasCurrencyReceivedItemConfig> CollectableConfigs;
  // The icon template, inactive under the effect.
  engine::Ref<FastCanvasCurrencyReceivedItem> CollectableItem;
  engine::Ref<engine::TextLabel> Amount;
  // Parts still running: the label and each icon in flight.
  int32_t CurrentItems = 0;

  // Makes an effect under the nearest canvas above caller and runs it;
  // null, with an error logged, when there is no such canvas.
  static FastCanvasCurrencyReceived* Init(engine::GameObject* caller,
                                          FastCanvasCurrencyReceivedType type, int64_t amount,
                                          const engine::Vector3& startPos,
                                          engine::GameObject* targetPos, float timeScale = 1,
                                          std::shared_ptr<engine::Sprite> customSprite = nullptr,
                                          Callback onComplete = {});
  // Runs the effect on this one. Without a configuration for the type it
  // logs an error and shows nothing; onComplete then never runs.
  void Receive(FastCanvasCurrencyReceivedType type, const engine::Vector3& startPos, int64_t amount,
               engine::GameObject* target, float timeScale,
               std::shared_ptr<engine::Sprite> customSprite = nullptr, Callback onComplete = {});

  static engine::GameObject* BuildTemplate();

 private:
  void Arrived(const engine::Ref<engine::GameObject>& target);
  engine::Routine WhenDone(Callback onComplete);

  bool arrived = false;
};

}  // namespace game
