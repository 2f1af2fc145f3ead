#pragma once
// A floating info line: rises and fades in at a world position, fades out
// and goes. At most one is shown; a new one replaces it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "game/common/AlphaScript.h"

namespace game {

class TextInfoScript : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "GlobalResources/All/TextInfo";
  static constexpr float kZ = -9;
  static constexpr float kRise = 0.25f;
  static constexpr float kRiseSeconds = 2;
  static constexpr float kFadeInSeconds = 0.25f;
  static constexpr float kFadeOutAfter = 2.5f;
  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kGoneAfterFade = 0.55f;

  engine::Ref<AlphaScript> Alpha;
  engine::Ref<engine::TextLabel> Text;

  // The line shown now, or null.
  static engine::Ref<TextInfoScript>& Current();
  static void Show(const std::string& text, engine::Vector3 position);
  static engine::GameObject* BuildTemplate();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Life();
};

}  // namespace game
