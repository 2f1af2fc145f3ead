/*
 * Builds the Rome tutorial as data: a welcome item and a departure item on a new, inactive runner.
 * Build creates the runner's object under the given root and takes its steps from Chain, which
 * looks up the objects to highlight by name in that same root. Those objects must therefore exist
 * before Build runs, or their parts get no highlight.
 */
#include "game/tutorial/RomeTutorial.h"

#include <string>

#include "engine/Transform.h"
#include "engine/World.h"
#include "game/city/CityMenuJobsButton.h"
#include "game/city/CityPlaces.h"
#include "game/city/PinPointTypes.h"

namespace game {
namespace {

using engine::GameObject;

// Passes true so that inactive objects are searched as well. The first match wins; a missing name
// gives null, which Part accepts.
GameObject* Named(GameObject* root, const std::string& name) {
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

TutorialChainItemPart Part(const char* term, GameObject* highlighted = nullptr) {
  TutorialChainItemPart part;
  part.SpeechBubbleText = term;
  if (highlighted) part.HighlightedObjects.emplace_back(highlighted);
  return part;
}

}  // namespace

std::vector<TutorialChainItem> RomeTutorial::Chain(GameObject* root) {
  TutorialChainItem welcome;
  welcome.TutorialChainItemKey = kWelcomeKey;
  welcome.Parts.push_back(Part(kWelcomeGreetingTerm));
  welcome.Parts.push_back(Part(kWelcomeJobsTerm, Named(root, CityMenuJobsButton::kObjectName)));

  TutorialChainItem leave;
  leave.TutorialChainItemKey = kLeaveKey;
  leave.RequiresPlayerPref = kHasPlayedJobPref;
  TutorialChainItemPart opened = Part(kLeaveOpenedTerm);
  // The unlock keys sit on the first part, ahead of the one that points at the travel center.
  opened.PlayerPrefPreKey = kLeaveOpens;
  leave.Parts.push_back(std::move(opened));
  leave.Parts.push_back(
      Part(kLeaveTravelTerm, Named(root, PinPointTypeName(PinPointTypes::TRAVEL_CENTER))));
  return {std::move(welcome), std::move(leave)};
}

TutorialScript* RomeTutorial::Build(GameObject* root) {
  GameObject* o = GameObject::Create(kObjectName, root->transform());
  // Deactivated before the runner is added, so that it cannot start while its chain is still
  // empty.
  o->SetActive(false);
  auto* runner = o->AddComponent<TutorialScript>();
  runner->IntroTutorial = true;
  runner->TutorialChain = Chain(root);
  return runner;
}

}  // namespace game
