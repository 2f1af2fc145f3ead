/*
 * Passes the tutorial's tap message from the character's container to the clickable place below
 * it, and looks the character up through the quest manager at the moment of the tap.
 */
#include "game/activities/QuestHighlightScript.h"

#include "game/activities/QuestManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/Messages.h"

namespace game {

void QuestHighlightScript::Awake() {
  Handle(messages::kTutorialClicked, &QuestHighlightScript::TutorialClicked);
}

void QuestHighlightScript::TutorialClicked() {
  QuestManager* quests = QuestManager::Instance();
  engine::GameObject* character = quests ? quests->ActivePinPoint.get() : nullptr;
  if (!character) return;
  if (auto* place = character->GetComponentInChildren<PinPointScript>(true))
    place->TutorialClicked();
}

}  // namespace game
