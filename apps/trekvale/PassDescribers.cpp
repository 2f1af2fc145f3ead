/*
 * Turns the open season pass into text through three hooks that AddPassDescribers registers: one
 * tells what a button does, one gives the header lines, one replaces the text of labels that keep
 * changing. The hooks keep no state of their own. They look the popup up again on each call, so
 * apart from the HUD button's texts they give nothing while it is closed. PassScreenLines hands
 * the same header lines to other code, and PassRound picks missions out of them by their prefix,
 * so a change of wording here reaches further than the screen.
 */
#include "PassDescribers.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/UserPassData.h"
#include "game/economy/UserDataManager.h"
#include "game/events/PassHUDButton.h"
#include "game/events/TrekvalePassManager.h"
#include "game/events/TrekvalePassPopup.h"

namespace trekvale {
namespace {

using engine::GameObject;

// With 23 tiers the lines are headed 1-10, 11-20 and 21-23.
constexpr size_t kTiersPerLine = 10;

// Climbs the parent chain starting at go itself, so an object counts as above itself. A null go
// gives false.
bool IsOrIsAbove(const GameObject* above, const GameObject* go) {
  for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

// Gives the popup only while it is active and its Pass is set, so callers may follow popup->Pass
// once this is not null.
game::TrekvalePassPopup* Popup() {
  auto* popup = engine::FindObjectOfType<game::TrekvalePassPopup>();
  return popup && popup->gameObject()->activeInHierarchy() && popup->Pass ? popup : nullptr;
}

// Whatever is neither gold nor diamond counts as free.
char Track(game::TrekvalePassTierType t) {
  return t == game::TrekvalePassTierType::Gold      ? 'G'
         : t == game::TrekvalePassTierType::Diamond ? 'D'
                                                    : 'F';
}

// An item reward is told by its id and without an amount; other rewards read as type and amount.
std::string RewardText(const game::TrekvalePassReward& r) {
  if (r.RewardType == game::TrekvalePassReward::kItems) return "item " + std::to_string(r.ItemId);
  return r.RewardType + " " + std::to_string(r.Amount);
}

// The tier counts from 1. Claimed is asked before reached, so a tier already taken is not offered
// again as reached.
std::string TierText(game::TrekvalePassManager& manager, int tier,
                     const game::TrekvalePassReward& r) {
  const char* state = manager.PassTierClaimed(tier)    ? "claimed"
                      : manager.PassCanClaimTier(tier) ? "reached"
                                                       : "locked";
  return std::to_string(tier) + " " + Track(r.TierType) + " " + RewardText(r) + " " + state;
}

// The translation key is the prefix plus the type in capitals. The lambda takes an unsigned char
// because toupper is undefined for negative values other than EOF.
std::string MissionName(const game::UserPassMission& m) {
  std::string type = game::TrekvalePassManager::MissionTypeName(m.MissionType);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return game::TrekvaleManager::GetTranslatedTerm(game::TrekvalePassPopupMission::kNamePrefix +
                                                  type);
}

// Claimed wins over the count; otherwise 5 of 5 is claimable and 4 of 5 is running.
std::string MissionState(const game::UserPassMission& m) {
  if (m.Claimed) return "claimed";
  return m.Current >= m.Target ? "claimable" : "running";
}

// "Pass: 29d 23h left, 250 tokens, Tier 3: 50/100", then the tiers ten a
// line ("F" free, "G" gold, "D" diamond) or the missions.
std::vector<std::string> PopupLines() {
  game::TrekvalePassPopup* popup = Popup();
  if (!popup) return {};
  game::TrekvalePassManager& manager = *game::TrekvalePassManager::Instance();
  std::vector<std::string> lines;
  // The two bounds enclose the way to the next tier: with 250 tokens between 200 and 300, the head
  // tells 50/100.
  const auto [lower, upper] = manager.GetTokensToNextTier();
  const int next = manager.GetNextTier();
  std::string head = "Pass: " + (popup->TimerText ? popup->TimerText->text : std::string()) +
                     " left, " + std::to_string(manager.Tokens()) + " tokens, ";
  // A negative tier means that none is left to reach, and the bounds are then not printed.
  if (next < 0)
    head += "every tier reached";
  else
    head += "next tier " + std::to_string(next) + " at " + std::to_string(upper) + " tokens (" +
            std::to_string(manager.Tokens() - lower) + "/" + std::to_string(upper - lower) + ")";
  lines.push_back(head);
  if (popup->RewardsShown()) {
    const std::vector<game::TrekvalePassReward> tiers = popup->Pass->MergedRewards();
    // A tier's number is its place in the merged list plus one, whichever track it belongs to. The
    // min in the heading and the second loop condition both stop a short last line at the end of
    // the list.
    for (size_t from = 0; from < tiers.size(); from += kTiersPerLine) {
      std::string line = "Tiers " + std::to_string(from + 1) + "-" +
                         std::to_string(std::min(tiers.size(), from + kTiersPerLine)) + ":";
      for (size_t i = from; i < tiers.size() && i < from + kTiersPerLine; ++i)
        line += (i == from ? " " : ", ") + TierText(manager, static_cast<int>(i) + 1, tiers[i]);
      lines.push_back(line);
    }
  }
  if (popup->MissionsShown()) {
    lines.push_back(popup->MissionText ? popup->MissionText->text : std::string("Missions"));
    // The record, its mission holder and the list inside may each be absent; the heading line is
    // then told alone.
    const game::UserPassData* record = game::UserDataManager::GetPassData();
    if (record && record->Missions && record->Missions->Missions) {
      // The count is held between 0 and the target, so 7 of 5 reads 5/5, while MissionState judges
      // the raw count. The inner max keeps the upper bound from falling below 0, which std::clamp
      // does not allow.
      for (const game::UserPassMission& m : *record->Missions->Missions)
        lines.push_back("Mission: " + MissionName(m) + " " +
                        std::to_string(std::clamp(m.Current, 0, std::max(m.Target, 0))) + "/" +
                        std::to_string(m.Target) + ", " + std::to_string(m.Reward) + " tokens, " +
                        MissionState(m));
    }
  }
  return lines;
}

std::optional<std::string> PassButtons(const GameObject& go) {
  // Asked before the popup, because the HUD button is described with the pass closed too. Both the
  // name and the place under the button must match, so an object of the same name elsewhere is
  // passed over.
  if (auto* button = engine::FindObjectOfType<game::PassHUDButton>();
      button && go.name() == game::PassHUDButton::kFaceObject &&
      IsOrIsAbove(button->gameObject(), &go)) {
    game::TrekvalePassManager& manager = *game::TrekvalePassManager::Instance();
    if (manager.PassIsActive())
      return "season pass: " + button->getTimeLeft() + " left, opens " +
             game::TrekvalePassPopup::kSceneName;
    return std::string("season pass: starts the season and opens ") +
           game::TrekvalePassPopup::kSceneName;
  }
  game::TrekvalePassPopup* popup = Popup();
  // The names compared below say nothing about the pass by themselves, so objects outside the
  // popup are turned away first.
  if (!popup || !IsOrIsAbove(popup->gameObject(), &go)) return std::nullopt;
  if (go.name() == "RewardsTab") return std::string("shows the tiers");
  if (go.name() == "MissionsTab") return std::string("shows the missions");
  if (go.name() == "CloseButton") return std::string("closes the pass");
  for (const auto& row : popup->Tiers)
    if (row && row->ClaimButton.get() == &go)
      return "claims tier " + std::to_string(row->Tier) + ": " + RewardText(row->Rewards);
  for (const auto& row : popup->Missions)
    if (row && row->ClaimButton.get() == &go) {
      // A row without a mission gets no description, and a claimed one no longer promises tokens.
      const game::UserPassMission* m = row->Mission();
      if (!m) return std::nullopt;
      return m->Claimed ? std::string("claimed")
                        : "claims " + std::to_string(m->Reward) + " tokens";
    }
  return std::nullopt;
}

// The token count and the time left run through values: shown at their
// end, so that the screen is not printed for each step.
std::optional<std::string> PassLabels(const engine::TextLabel& label) {
  game::TrekvalePassPopup* popup = Popup();
  // Labels are recognised by identity, not by name or text, since their text is what keeps
  // changing.
  if (popup && popup->NextTierTokensText.get() == &label) {
    game::TrekvalePassManager& manager = *game::TrekvalePassManager::Instance();
    const auto [lower, upper] = manager.GetTokensToNextTier();
    if (manager.GetNextTier() < 0) return std::string("all tiers");
    return std::to_string(manager.Tokens() - lower) + "/" + std::to_string(upper - lower);
  }
  if (popup && popup->TimerText.get() == &label) return std::string("pass time left");
  auto* button = engine::FindObjectOfType<game::PassHUDButton>();
  if (button && button->Template && button->Template->DetailsText.get() == &label)
    return std::string("pass time left");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PassScreenLines() { return PopupLines(); }

void AddPassDescribers(TextView& view) {
  view.AddDescriber(PassButtons);
  view.AddHeader(PopupLines);
  view.AddRelabeler(PassLabels);
}

}  // namespace trekvale
