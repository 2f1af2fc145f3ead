/*
 * Describes quests for the text view: what a tap on a quest control does, and which quest the
 * popup shows. The pinpoint and the active-quest button are recognised without a popup, while the
 * other controls get a text only while the quest popup is shown. QuestViewType steers the wording
 * in both functions, and an empty one is told as loading.
 */
#include "QuestDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/activities/QuestManager.h"
#include "game/activities/QuestPopupScript.h"
#include "game/activities/QuestTalkScript.h"
#include "game/city/ActiveQuestButtonScript.h"
#include "game/city/PinPointScript.h"

namespace trekvale {
namespace {

std::optional<std::string> Control(const engine::GameObject& go) {
  // Pinpoints of other types, and quest pinpoints with no id above 0, fall through to the tests
  // below.
  if (auto* pin = go.GetComponent<game::PinPointScript>();
      pin && pin->PinpointType == game::PinPointTypes::QUEST && pin->ObjectId > 0)
    return "talks to the quest character";
  if (auto* button = go.GetComponent<game::ActiveQuestButtonScript>())
    return "shows the active quest " + std::to_string(button->QuestId);
  // From here on the answers depend on the popup, so without one the object is left undescribed.
  game::QuestPopupScript* popup = Shown<game::QuestPopupScript>();
  if (!popup) return std::nullopt;
  if (go.GetComponent<game::QuestConversationAnswerButton>()) {
    const auto* answer = go.GetComponent<game::QuestConversationAnswerButton>();
    return "answers \"" + (answer->Text ? answer->Text->text : std::string()) + "\"";
  }
  if (popup->Talker && popup->Talker->NextBubbleButton.get() == &go) return "next bubble";
  // The same button serves both ends of a quest: DROPOFF delivers, and any other view type is told
  // as accepting.
  if (go.GetComponent<game::QuestButtonScript>())
    return std::string(popup->QuestViewType == "DROPOFF" ? "delivers the quest"
                                                         : "accepts the quest");
  if (popup->NoButton.get() == &go) return "declines the quest";
  if (popup->CancelButton.get() == &go) return "cancels the quest (asks first)";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> QuestScreenLines() {
  std::vector<std::string> lines;
  game::QuestPopupScript* popup = Shown<game::QuestPopupScript>();
  if (!popup) return lines;
  // Returns early so that the id and name are not told before the view type has been filled in.
  if (popup->QuestViewType.empty()) {
    lines.push_back("Quest: loading");
    return lines;
  }
  // Quest 7 in the carried view starts as "Quest 7 (VIEW)"; the name follows if there is one.
  std::string line = "Quest " + std::to_string(popup->QuestId) + " (" + popup->QuestViewType + ")";
  if (!popup->CharacterName.empty()) line += " with " + popup->CharacterName;
  lines.push_back(line);
  if (popup->QuestViewType == "VIEW") {
    // The quest he carries: where it goes, where it came from, and whether
    // he may drop it.
    std::string carried = "Carrying it";
    if (popup->QuestViewLocationName && !popup->QuestViewLocationName->text.empty())
      carried += " to " + popup->QuestViewLocationName->text;
    if (!popup->pickupLocationName.empty())
      carried += ", picked up in " + popup->pickupLocationName;
    lines.push_back(carried);
    // A missing cancel button is how the popup shows that the quest must be kept.
    if (!popup->CancelButton) lines.push_back("This quest cannot be cancelled");
  }
  return lines;
}

void AddQuestDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(QuestScreenLines);
}

}  // namespace trekvale
