/*
 * Waits in a coroutine for the quest character's object to exist, then points matching parts of
 * the neighbouring runner's chain at it. Every enable begins a new search, and a search ends with
 * its first find.
 */
#include "game/tutorial/QuestPinPointSearch.h"

#include "engine/GameObject.h"
#include "game/activities/QuestPinpointScript.h"
#include "game/common/Yielders.h"
#include "game/ui/TutorialScript.h"

namespace game {

void QuestPinPointSearch::OnEnable() { StartCoroutine(Search()); }

engine::Routine QuestPinPointSearch::Search() {
  engine::GameObject* character = nullptr;
  while (!(character = engine::GameObject::Find(QuestPinpointScript::kCloneName)))
    co_await Yielders::Get(kPollSeconds);
  auto* runner = GetComponent<TutorialScript>();
  // The runner is looked up after the wait; without one there is no chain to edit.
  if (!runner) co_return;
  for (TutorialChainItem& item : runner->TutorialChain) {
    if (item.TutorialChainItemKey != kQuestOpenedKey) continue;
    for (TutorialChainItemPart& part : item.Parts) {
      const std::string& speech = part.SpeechBubbleText;
      // A match anywhere in the text counts, so a prefixed term such as "Tutorial/QUEST_OPENED_2"
      // is found too. The assignment replaces earlier highlights.
      if (speech.find(kPointingSpeech) != std::string::npos ||
          speech.find(kWashingtonPointingSpeech) != std::string::npos)
        part.HighlightedObjects = {engine::Ref<engine::GameObject>(character)};
    }
  }
}

}  // namespace game
