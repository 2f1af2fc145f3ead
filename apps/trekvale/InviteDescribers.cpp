/*
 * Tells the invite popup's current step in one line and says what its buttons do, along with two
 * ways into related pages that lie outside the popup. AddInviteDescribers registers both with the
 * text view, and InviteRound reports the same line when it plays. The popup is looked up afresh at
 * each call, so no step is remembered.
 */
#include "InviteDescribers.h"

#include <optional>
#include <string>
#include <vector>

#include "Shown.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/city/InviteFriendsCityMenuItem.h"
#include "game/passport/InviteFriendsForTicketsController.h"
#include "game/passport/PassportAchievementRibbon.h"
#include "game/ui/DestroyOnClick.h"

namespace trekvale {
namespace {

std::string TextOf(const engine::Ref<engine::TextLabel>& label) { return label ? label->text : ""; }

std::optional<std::string> Control(const engine::GameObject& go) {
  if (go.name() == game::InviteFriendsCityMenuItem::kObjectName)
    return std::string("opens the invitations of friends, for tickets");
  if (go.GetComponent<game::PassportAchievementRibbon>())
    return std::string("turns to the achievements page");
  // The controls above are known wherever they stand; from here on an object must lie under the
  // popup. Without this test a DestroyOnClick or an "InviteButton" elsewhere would be described as
  // part of the invitations.
  auto* popup = Shown<game::InviteFriendsForTicketsController>();
  if (!popup || !go.transform()->IsChildOf(popup->transform())) return std::nullopt;
  if (auto* claim = go.GetComponent<game::InviteFriendsClaimRewards>())
    return "claims " +
           std::to_string(claim->RewardController ? claim->RewardController->TotalTickets : 0) +
           " tickets" + (claim->ClickDisabled ? " (claimed)" : "");
  if (auto* answer = go.GetComponent<game::InviteFriendsEnableNotifications>())
    return std::string(answer->Accept ? "switches notifications on" : "goes on without them");
  if (go.name() == "InviteButton") return std::string("invites your friends");
  if (go.GetComponent<game::DestroyOnClick>()) return std::string("closes the invitations");
  return std::nullopt;
}

}  // namespace

std::vector<std::string> InviteScreenLines() {
  auto* popup = Shown<game::InviteFriendsForTicketsController>();
  if (!popup) return {};
  std::string line = "Invite friends: ";
  // The first view found up decides, so waiting tickets win over the other steps. With none of the
  // views up, the popup is taken to be waiting for its data.
  if (Up(popup->RewardView))
    line += TextOf(popup->RewardView->DescriptionText) + " " +
            TextOf(popup->ClaimRewardButtonText) + ".";
  else if (Up(popup->InviteFriendsStartView))
    line += TextOf(popup->InvitationDesc);
  else if (Up(popup->EnableNotificationsView))
    line += "switch on notifications?";
  else if (Up(popup->InviteDoneView))
    line += "done";
  else
    line += "asking the server";
  return {line};
}

void AddInviteDescribers(TextView& view) {
  view.AddHeader(InviteScreenLines);
  view.AddDescriber(Control);
}

}  // namespace trekvale
