#pragma once
// Counts the number a text shows up to a new value, on a temporary object of
// its own that goes when the count ends. Two animators on one text both run;
// each starts from the number shown when it was made.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class TextMeshProAnimator : public engine::Behaviour {
 public:
  static constexpr const char* kObjectPrefix = "TextMeshProAnimator (";
  static constexpr const char* kObjectSuffix = ")";

  engine::Ref<engine::GameObject> objectToAnimate;
  engine::Ref<engine::TextLabel> text;
  float currentValue = 0;
  int64_t newValue = 0;
  float animationSeconds = 1;
  std::string suffix;

  static TextMeshProAnimator* Init(engine::GameObject* objectToAnimate, int64_t newValue,
                                   float animationSeconds = 1, const std::string& suffix = "",
                                   bool sound = false);
  void SetParameters(engine::GameObject* objectToAnimate, int64_t newValue, float animationSeconds,
                     const std::string& suffix, bool sound = false);
  // The number a text shows; 0 for anything that is not a plain integer.
  static int64_t ReadValue(const std::string& shown);

  void Start() override;

 private:
  int64_t ReadCurrent() const;
  bool sound = false;
};

}  // namespace game
