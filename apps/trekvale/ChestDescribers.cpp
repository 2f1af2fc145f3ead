/*
 * Puts the key chest into words for the text view. ChestScreenLines gathers up to three kinds of
 * lines from what is on screen: the chest button, tooltips and the reward being claimed. It serves
 * as a header and can also be called directly. Text is taken only from labels that are up, with
 * the tags removed, so an empty string stands for nothing to show.
 */
#include "ChestDescribers.h"

#include <optional>

#include "Shown.h"
#include "engine/GameObject.h"
#include "game/city/ChestMenuItem.h"
#include "game/city/ChestsManager.h"
#include "game/ui/CityHUD.h"
#include "game/ui/FullScreenClaimController.h"
#include "game/ui/FullScreenClaimer.h"
#include "game/ui/TooltipInfoScript.h"

namespace trekvale {
namespace {

// A rich-text label as a terminal shows it: without its tags.
std::string Plain(const std::string& text) {
  // "<b>3</b>/10" becomes "3/10". The flag is set before the copy and cleared after it, so that
  // both brackets are dropped along with what is between them.
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  return out;
}

std::string TextOf(const engine::Ref<engine::TextLabel>& label) {
  return label && Up(label->gameObject()) ? Plain(label->text) : std::string();
}

const char* TierName(const std::string& tier) {
  if (tier == game::ChestsManager::kGoldTier) return "gold";
  if (tier == game::ChestsManager::kSilverTier) return "silver";
  if (tier == game::ChestsManager::kBronzeTier) return "bronze";
  // An unknown tier still gives a readable line: "Chest: a chest".
  return "a";
}

bool Full() {
  const int goal = game::ChestsManager::GoalKeys();
  // Without the test for a goal above 0, a goal of 0 would count as full with no keys at all.
  return game::ChestsManager::Active() && goal > 0 && game::ChestsManager::CurrentKeys() >= goal;
}

// Null when the HUD is missing or hidden or its chest is not up; both the chest line and the
// button's description then fall away.
game::ChestMenuItem* Button() {
  game::CityHUD* hud = game::CityHUD::Instance();
  if (!hud || !hud->Chest || !Up(hud->Chest.get()) || hud->Hidden()) return nullptr;
  return hud->Chest->GetComponent<game::ChestMenuItem>();
}

std::optional<std::string> Control(const engine::GameObject& go) {
  if (go.name() != game::ChestMenuItem::kButtonObject || !Button()) return std::nullopt;
  return std::string(Full() ? "opens the chest" : "the chest: says what it waits for");
}

}  // namespace

std::vector<std::string> ChestScreenLines() {
  std::vector<std::string> lines;
  if (game::ChestMenuItem* chest = Button(); chest && chest->ChestButton) {
    const std::string details = TextOf(chest->ChestButton->DetailsText);
    std::string line =
        std::string("Chest: ") + TierName(game::ChestsManager::ChestTierName()) + " chest, ";
    // The same label serves three purposes. Before the chest is active it holds the ready text or
    // a countdown, and afterwards the keys, as in "keys 3/10".
    if (!game::ChestsManager::Active())
      line += details == game::ChestMenuItem::kReadyText ? details : "starts in " + details;
    else
      line += "keys " + details + (Full() ? ", ready to open" : "");
    lines.push_back(line);
  }
  for (game::TooltipInfoScript* tip : engine::FindObjectsOfType<game::TooltipInfoScript>()) {
    if (!Up(tip->gameObject())) continue;
    for (const auto& label : tip->uiTexts)
      if (!TextOf(label).empty()) lines.push_back("Tooltip: " + TextOf(label));
  }
  if (auto* claim = Shown<game::FullScreenClaimController>(); claim && claim->Claimer) {
    const game::FullScreenClaimer& shown = *claim->Claimer;
    const std::string name = TextOf(shown.ItemName);
    const std::string amount = TextOf(shown.ItemAmount);
    // Either part may be missing, and the space is added only between two. With amount "50", name
    // "Coins" and "2" remaining, the first claim reads "Reward 1: 50 Coins (2 more)".
    if (Up(shown.gameObject()) && (!name.empty() || !amount.empty()))
      lines.push_back("Reward " + std::to_string(claim->Claims()) + ": " + amount +
                      (amount.empty() || name.empty() ? "" : " ") + name +
                      (TextOf(shown.ItemsRemaining).empty()
                           ? ""
                           : " (" + TextOf(shown.ItemsRemaining) + " more)"));
  }
  return lines;
}

void AddChestDescribers(TextView& view) {
  view.AddDescriber(Control);
  view.AddHeader(ChestScreenLines);
}

}  // namespace trekvale
