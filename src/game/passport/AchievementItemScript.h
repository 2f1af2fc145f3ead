#pragma once
// One row of the achievements list: name, description, reward, and either
// the progress bar, the claim button (reached) or the claimed mark. A
// claim pays only on the server's word and can be tried again when it
// fails.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"
#include "game/common/JsonReader.h"
#include "game/passport/AchievementsManager.h"

namespace game {

class AchievementItemScript : public engine::Behaviour {
 public:
  static constexpr const char* kClaimScript = "claim_achievement.php";
  // Set whenever the player claims from the list.
  static constexpr const char* kClaimedPref = "CLAIMED_ACHIEVEMENTS";
  static constexpr const char* kClaimTerm = "Achievements/ACHIEVEMENTS_CLAIM";
  static constexpr const char* kClaimedTerm = "Achievements/ACHIEVEMENTS_CLAIMED";
  static constexpr const char* kRefusedLog = "The achievement was not claimed: ";
  static constexpr const char* kCloseParameter = "close";
  // The bar's middle at full progress, and its least width.
  static constexpr float kBarWidth = 10.69f;
  static constexpr float kBarMinimum = 0.01f;

  engine::Ref<engine::TextLabel> TitleText;
  engine::Ref<engine::TextLabel> DescriptionText;
  engine::Ref<engine::TextLabel> ProgressText;
  engine::Ref<engine::GameObject> TicketRewardContainer;
  engine::Ref<engine::TextLabel> TicketsAmountText;
  engine::Ref<engine::TextLabel> CoinsAmountText;
  engine::Ref<engine::GameObject> CompletedContainer;
  engine::Ref<engine::GameObject> RewardsContainer;
  engine::Ref<engine::GameObject> CompletedBackground;
  engine::Ref<engine::GameObject> NotCompletedBackground;
  engine::Ref<engine::GameObject> ClaimContainer;
  engine::Ref<engine::GameObject> ProgressContainer;
  engine::Ref<engine::GameObject> ProgressBar;
  engine::Ref<engine::GameObject> ProgressBarMid;
  Achievement achievement;
  bool claiming = false;

  // The label of a progress: whole percent, halves to the even neighbour.
  static std::string ProgressLabel(float progress);

  void SetAchievement(const Achievement& a);
  void RefreshAchivement();
  void Claim();

  // The row's objects under `parent`, inactive, as the list's template.
  static AchievementItemScript* Build(engine::Transform* parent);

 private:
  void Reply(const std::optional<Json>& reply);
  engine::Routine ClaimAnimation();
};

// The claim button of a row.
class AchievementItemClaimScript : public engine::Behaviour {
 public:
  engine::Ref<AchievementItemScript> Achievement;

  void Awake() override;
  void Clicked();
};

}  // namespace game
