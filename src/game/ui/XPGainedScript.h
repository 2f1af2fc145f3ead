#pragma once
// The experience label: "+" and the amount gained, shown by a short
// animation that ends by calling Done.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class XPGainedScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/XPGained";
  static constexpr const char* kDoneMessage = "Done";
  // The length of the template's animation.
  static constexpr double kAnimationSeconds = 1.5;

  engine::Ref<engine::TextLabel> Text;

  // Makes a label from the template showing the amount; null when the
  // template is missing.
  static XPGainedScript* Show(int32_t amount);
  void SetAmount(int32_t amount);
  // Ends the label.
  void Done();

  static engine::GameObject* BuildTemplate();
  void Awake() override;
};

}  // namespace game
