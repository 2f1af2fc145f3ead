#include "game/city/ActiveQuestButtonScript.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/common/Messages.h"
#include "game/common/ParameterPassing.h"

namespace game {

void ActiveQuestButtonScript::Awake() {
  Handle(messages::kClicked, &ActiveQuestButtonScript::Clicked);
}

void ActiveQuestButtonScript::Clicked() {
  engine::PlayerPrefs::SetInt(kClickedPref, 1);
  if (PopupShouldView) ParameterPassing::PutParameter(kShouldViewKey, "1");
  ParameterPassing::PutParameter(kQuestPopupIdKey, std::to_string(QuestId));
  // The element beside this one hears the same tap and opens the popup,
  // which reads the bundle when it starts.
}

}  // namespace game
