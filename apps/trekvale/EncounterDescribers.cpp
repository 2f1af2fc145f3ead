/*
 * Turns the waiting encounter and its open popup into text for the view. One callback describes a
 * single object, the other builds header lines for the whole popup, and both read the live game
 * state on each call, keeping nothing between calls. The wording of an answer is shared with
 * autoplay, so its log and the view name an answer alike.
 */
#include "EncounterDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/EncounterPopupScript.h"
#include "game/activities/EncountersManager.h"
#include "game/city/PinPointScript.h"

namespace trekvale {
namespace {

std::optional<std::string> Control(const engine::GameObject& go) {
  // The street pin is checked before the popup because it has to be described while no popup is
  // up.
  if (auto* pin = go.GetComponent<game::PinPointScript>();
      pin && pin->PinpointType == game::PinPointTypes::SINGLEQUESTION &&
      game::EncountersManager::NextEncounter())
    return game::EncountersManager::NextEncounter()->Name +
           " waits here: a tap opens the encounter";
  game::EncounterPopupScript* popup = Shown<game::EncounterPopupScript>();
  if (!popup) return std::nullopt;
  if (auto* answer = go.GetComponent<game::EncounterConversationAnswerButton>())
    return "answers " + EncounterAnswerText(answer->Answer);
  if (popup->NextBubbleButton.get() == &go) return "next bubble";
  return std::nullopt;
}

}  // namespace

std::string EncounterAnswerText(const game::EncounterConversationAnswer& answer) {
  std::string text = "\"" + answer.Answer + "\"";
  // For an item, Reward is told as its number, not as an amount: 50 reads "(50 coins)" for coins
  // but "(item 50)" for an item. Another type leaves the quoted answer alone.
  const std::string& type = answer.RewardType;
  if (type == game::EncounterConversationAnswer::kCoins)
    text += " (" + std::to_string(answer.Reward) + " coins)";
  else if (type == game::EncounterConversationAnswer::kTickets)
    text += " (" + std::to_string(answer.Reward) + " tickets)";
  else if (type == game::EncounterConversationAnswer::kItem)
    text += " (item " + std::to_string(answer.Reward) + ")";
  return text;
}

std::vector<std::string> EncounterScreenLines() {
  std::vector<std::string> lines;
  game::EncounterPopupScript* popup = Shown<game::EncounterPopupScript>();
  if (!popup || !popup->encounter) return lines;
  const game::Encounter& e = *popup->encounter;
  const game::EncounterConversation* step = popup->Step();
  // The popup can still be up with no step left or while it is ending; only the "over" line is
  // told then.
  if (!step || popup->ending) {
    lines.push_back("Encounter with " + e.Name + ": over");
    return lines;
  }
  // currentConversation counts from 0, so 0 in a talk of three reads "step 1 of 3".
  lines.push_back("Encounter with " + e.Name + ": step " +
                  std::to_string(popup->currentConversation + 1) + " of " +
                  std::to_string(e.Conversation.size()));
  if (popup->CharacterText && !popup->CharacterText->ParsedText().empty())
    lines.push_back(e.Name + ": " + popup->CharacterText->ParsedText());
  if (popup->PlayerText && !popup->PlayerText->text.empty())
    lines.push_back(e.PlayerName + ": " + popup->PlayerText->text);
  return lines;
}

void AddEncounterDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(EncounterScreenLines);
}

}  // namespace trekvale
