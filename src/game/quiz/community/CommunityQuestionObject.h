#pragma once
// The question field of the writer and of the reviewer, with its help
// finger and its status icons.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class GeneralInputTextField;

class CommunityQuestionObject : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> HighlightFinger;
  engine::Ref<GeneralInputTextField> InputField;
  // Shows the question in review; texts other players wrote, so no markup.
  engine::Ref<engine::TextLabel> QuestionText;
  engine::Ref<engine::GameObject> RedIcon;
  engine::Ref<engine::GameObject> OrangeIcon;
  engine::Ref<engine::GameObject> GreenIcon;
  engine::Ref<engine::GameObject> LockIcon;

  void InputFieldClicked();
};

}  // namespace game
