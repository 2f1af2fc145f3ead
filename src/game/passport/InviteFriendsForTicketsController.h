#pragma once
// The invite popup: asks the server how many accepted invitations wait for
// their tickets and what one is worth. With none it walks the player
// through inviting, switching on notifications and a done view; with some
// it shows the reward and a claim that pays them all once.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class DestroyOnClick;
class InviteFriendsRewardView;

class InviteFriendsForTicketsController : public engine::Behaviour {
 public:
  static constexpr const char* kRewardsScript = "get_invitation_rewards.php";
  static constexpr const char* kInstructionsTerm = "Invite Friends/INVITE_FRIENDS_INSTRUCTIONS";
  static constexpr const char* kCollectTerm = "Invite Friends/INVITE_FRIENDS_COLLECT_TICKETS";
  static constexpr const char* kPlaceholder = "{0}";

  engine::Ref<InviteFriendsRewardView> RewardView;
  engine::Ref<engine::GameObject> InviteFriendsStartView;
  engine::Ref<engine::GameObject> EnableNotificationsView;
  engine::Ref<engine::GameObject> InviteDoneView;
  engine::Ref<engine::TextLabel> InvitationDesc;
  engine::Ref<engine::TextLabel> ClaimRewardButtonText;

  void Awake() override;
  void Start() override;

  void EnableFirstStep();
  void EnableSecondStep();
  void EnableThirdStep();
  // The stack's "RefreshPopup": asks the server again.
  void RefreshPopup();

  // text with every "{0}" replaced by value.
  static std::string Fill(std::string text, const std::string& value);

  static void BuildScene();

 private:
  engine::Routine Load();
  void Replied(const std::optional<std::string>& reply);
};

// The reward view: its two labels' layout texts hold "{0}".
class InviteFriendsRewardView : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::TextLabel> ButtonText;
  // What a claim gives.
  int32_t TotalTickets = 0;

  // Fills the labels from their layout texts, so a second reply finds the
  // placeholders again, and shows the view.
  void ShowRewardView(int64_t newInvites, int64_t totalTickets);

 private:
  std::optional<std::string> descriptionLayout;
  std::optional<std::string> buttonLayout;
};

// The claim control: one claim per popup, which closes it whatever the
// answer.
class InviteFriendsClaimRewards : public engine::Behaviour {
 public:
  static constexpr const char* kClaimScript = "claim_invite_reward.php";
  static constexpr const char* kClaimFailedLog = "The invitation tickets could not be claimed.";

  engine::Ref<InviteFriendsRewardView> RewardController;
  engine::Ref<DestroyOnClick> CloseButton;
  bool ClickDisabled = false;

  void Awake() override;
  void Start() override;
  // The tap: claims the first time only.
  void Clicked();
  // The claim itself, without the once-only guard.
  void claimReward();

 private:
  engine::Routine Claim();
  // paid: the server's yes, with the tickets it paid when it names them.
  void Claimed(bool paid, std::optional<int64_t> tickets);
};

// The notification step's yes (Accept) and no controls.
class InviteFriendsEnableNotifications : public engine::Behaviour {
 public:
  engine::Ref<InviteFriendsForTicketsController> Controller;
  bool Accept = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
