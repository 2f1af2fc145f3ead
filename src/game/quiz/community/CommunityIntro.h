#pragma once
// The community's overlay: open at the start, for the two end messages and
// over the comments. Close plays its hide animation, whose end (Hidden)
// deactivates it.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class CommunityIntro : public engine::Behaviour {
 public:
  static constexpr const char* kHideFlag = "Hide";
  static constexpr const char* kHiddenEvent = "Hidden";

  engine::Ref<engine::GameObject> CloseButton;
  engine::Ref<engine::TextLabel> IntroTitle;
  engine::Ref<engine::TextLabel> IntroText;

  void Awake() override;
  void Close();
  void Hidden();
};

}  // namespace game
