/*
 * Adds a header line for the level popup, built from the live popup at each call, and no line
 * while none is up.
 */
#include "LevelUpDescribers.h"

#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/passport/LevelUpPopup.h"

namespace trekvale {
namespace {

// Looks only at the object's own active flag, not at its parents; null counts as off.
bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

// "Level 2: On the road. Bus trips nearby. Reward: 250 coins", while the
// level popup is up.
std::vector<std::string> LevelUpLines() {
  game::LevelUpPopup* popup = Shown<game::LevelUpPopup>();
  if (!popup) return {};
  std::string line = "Level " + std::to_string(popup->Level) + ": ";
  if (!On(popup->Content)) return {line + "loading"};
  line += popup->SubtitleText ? popup->SubtitleText->text : "";
  if (popup->UnlockedText && !popup->UnlockedText->text.empty())
    line += ". " + popup->UnlockedText->text;
  // The combined container is tested first, so only one reward is told; with neither on, the line
  // ends without a reward.
  if (On(popup->RewardCoinsAndTicketsContainer))
    line += ". Reward: " + popup->RewardCoinsAmountText->text + " coins and " +
            popup->RewardTicketsAmountText->text + " tickets";
  else if (On(popup->RewardOnlyCoinsContainer))
    line += ". Reward: " + popup->RewardOnlyCoinsAmountText->text + " coins";
  return {line};
}

}  // namespace

void AddLevelUpDescribers(TextView& view) { view.AddHeader(LevelUpLines); }

}  // namespace trekvale
