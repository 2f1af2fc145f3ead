#pragma once
// The "+amount" gain label of coins or tickets. It plays its own animation,
// whose end takes the label away, or the overlay it belongs to when it
// names one.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class ReceivedItemScript;

class ReceivedCoinsGainedScript : public engine::Behaviour {
 public:
  static constexpr const char* kCoinsPath = "GlobalResources/All/CoinsGained";
  static constexpr const char* kTicketsPath = "GlobalResources/All/TicketsGained";
  static constexpr const char* kAnimationDone = "AnimationDone";
  static constexpr const char* kStateName = "Gained";
  static constexpr double kAnimationSeconds = 1.5;
  // Where gain labels show: the middle of the screen, in front.
  static constexpr engine::Vector3 kPosition{0, 0, -9};

  engine::Ref<ReceivedItemScript> ReceivedItem;
  engine::Ref<engine::TextLabel> Text;

  // Makes the label of that template at kPosition with "+" + amount; null
  // when the template is missing.
  static ReceivedCoinsGainedScript* Show(const std::string& templatePath, int64_t amount);

  void Awake() override;
  // The end of the label's animation.
  void AnimationDone();

  static engine::GameObject* BuildCoinsTemplate();
  static engine::GameObject* BuildTicketsTemplate();
};

}  // namespace game
