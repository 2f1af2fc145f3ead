/*
 * Looks the target up by name at each tap, so no reference has to be wired. A failed lookup logs a
 * warning, and the button is still hidden if asked.
 */
#include "game/ui/SetActiveWithName.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/common/Messages.h"

namespace game {

void SetActiveWithName::Awake() { Handle(messages::kClicked, &SetActiveWithName::Clicked); }

void SetActiveWithName::Clicked() {
  if (engine::GameObject* target = engine::GameObject::Find(ObjectToSetActive))
    target->SetActive(true);
  else
    engine::Debug::LogWarning("SetActiveWithName: no active object named \"" + ObjectToSetActive +
                              "\"");
  if (setThisButtonInactive) gameObject()->SetActive(false);
}

}  // namespace game
