#pragma once
// The season pass popup (scene "TrekvalePassPopup"): the rewards view, a
// horizontal list of every tier with the token bar, and the missions view,
// the current missions with their time left. Claiming a mission flies a
// gem into the bar; claiming a tier asks the backend to pay it and flies
// what it paid to the HUD.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/ScrollRect.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "game/common/UserPassData.h"
#include "game/events/TrekvalePassPopupParts.h"
#include "game/services/TrekvalePass.h"

namespace game {

class TrekvalePassPopup;

class TrekvalePassPopupTierType : public engine::Behaviour {
 public:
  static constexpr const char* kItemUrl = "get_item_url.php?i=";
  static constexpr const char* kBoosterMark = "x";

  TrekvalePassReward Reward;
  engine::Ref<TrekvalePassPopup> PassPopup;
  engine::Ref<engine::GameObject> FreeTierLabel;
  engine::Ref<engine::TextLabel> RewardAmount;
  engine::Ref<engine::GameObject> Booster5050Container;
  engine::Ref<engine::GameObject> BoosterFreezeContainer;
  engine::Ref<engine::GameObject> BoosterBullseyeContainer;
  engine::Ref<AmountSpriteAdjuster> CoinsAdjuster;
  engine::Ref<engine::GameObject> CoinsContainer;
  engine::Ref<AmountSpriteAdjuster> TicketsAdjuster;
  engine::Ref<engine::GameObject> TicketsContainer;
  engine::Ref<engine::GameObject> ItemContainer;
  engine::Ref<engine::UIImage> ItemImage;

  void SetReward(TrekvalePassPopup* passPopup, const TrekvalePassReward& reward);
  // Flies the reward to its place on the HUD (the backend has paid it).
  void Claim();
};

class TrekvalePassPopupTier : public engine::Behaviour {
 public:
  static constexpr const char* kClaimEvent = "pass_tier_claim";

  int Tier = 0;
  TrekvalePassReward Rewards;
  engine::Ref<TrekvalePassPopup> PassPopup;
  engine::Ref<TrekvalePassPopupTierType> TierRewards;
  bool CanClaim = false;
  // A claim waits for the backend.
  bool Claiming = false;
  engine::Ref<engine::TextLabel> TierNo;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> FreeBorder;
  engine::Ref<engine::GameObject> GoldBorder;
  engine::Ref<engine::GameObject> DiamondBorder;
  engine::Ref<engine::ParticleSystem> Particles;
  engine::Ref<engine::GameObject> ClaimButton;

  // A row under `parent`; its claim button calls Claim.
  static TrekvalePassPopupTier* Build(engine::Transform* parent);

  // Scrolled out of the list's left edge.
  bool ToTheLeft() const;
  void SetRewards(TrekvalePassPopup* passPopup, int tier, const TrekvalePassReward& rewards);
  void Refresh();
  void Claim();
};

class TrekvalePassPopupMission : public engine::Behaviour {
 public:
  static constexpr const char* kNamePrefix = "PASS_MISSION_";
  static constexpr const char* kClaimEvent = "pass_mission_claim";

  engine::Ref<TrekvalePassPopup> PassPopup;
  // The row's place in the record's batch; the row reads and changes the
  // player's own mission there. -1 once the row is on its way out.
  int MissionIndex = -1;
  engine::Ref<engine::ParticleSystem> Particles;
  engine::Ref<engine::TextLabel> MissionName;
  engine::Ref<engine::TextLabel> MissionProgress;
  struct PassMissionTypeSprite {
    UserPassMissionType Type;
    std::shared_ptr<engine::Sprite> Sprite;
  };
  std::vector<PassMissionTypeSprite> MissionTypeSprites;
  engine::Ref<engine::UIImage> MissionTypeImage;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> CantClaimButton;
  engine::Ref<engine::GameObject> ClaimButtonCheckmark;
  engine::Ref<engine::TextLabel> ClaimButtonText;
  engine::Ref<engine::TextLabel> CantClaimButtonText;
  engine::Ref<engine::CanvasGroup> Group;

  static TrekvalePassPopupMission* Build(engine::Transform* parent);

  // The player's mission of this row, or null.
  UserPassMission* Mission() const;
  void SetMission(TrekvalePassPopup* passPopup, int index);
  void Appear(float delay);
  void Hide(float delay);
  void Claim();
  void OnDestroy() override;

 private:
  engine::Tweener fade_;
  engine::Tweener drop_;
};

class TrekvalePassPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "TrekvalePassPopup";
  static constexpr const char* kTierTerm = "PASS_TIER";
  static constexpr const char* kMissionTerm = "PASS_MISSION_DESCRIPTION";
  static constexpr const char* kMark = "{0}";
  static constexpr long kMissionTimerFrames = 30;
  static constexpr float kRowWidth = 1.2f;
  static constexpr float kBarWidth = 4;

  engine::Ref<engine::GameObject> ProgressGem;
  engine::Ref<TrekvalePassPopupTier> TierTemplate;
  engine::Ref<TrekvalePassPopupMission> MissionTemplate;
  engine::Ref<engine::TextLabel> MissionText;
  engine::Ref<TrekvalePassCurrentTierLine> CurrentProgressLine;
  engine::Ref<engine::GameObject> RewardsExclamation;
  engine::Ref<engine::GameObject> MissionsExclamation;
  engine::Ref<engine::GameObject> RewardsContainer;
  engine::Ref<engine::GameObject> MissionsContainer;
  engine::Ref<engine::TextLabel> TimerText;
  engine::Ref<engine::ScrollRect> RewardsScrollRect;
  engine::Ref<engine::TextLabel> NextTierText;
  engine::Ref<engine::TextLabel> NextTierTokensText;
  engine::Ref<engine::RectTransform> NextTierProgressFill;
  float NextTierProgressFillMaxWidth = kBarWidth;

  // The definition shown; the manager's own.
  const TrekvalePass* Pass = nullptr;
  std::vector<engine::Ref<TrekvalePassPopupTier>> Tiers;
  std::vector<engine::Ref<TrekvalePassPopupMission>> Missions;
  bool missionsRendered = false;
  int lastSeenTier = 0;
  int lastSeenTokens = 0;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

  void renderPass();
  void RefreshTokens(bool animate = false, bool isRerun = false);
  void RefreshTiers(bool dontScrollToCurrent = false);
  void OpenRewards(bool animate = true);
  void OpenMissions();
  void renderMissions(float delay);
  void refreshMissionTimeLeft();
  // The two tabs' marks from the manager's rules.
  void SetTabMarks();
  bool RewardsShown() const;
  bool MissionsShown() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetTimer();
  void SetFill(float width);
  engine::Tweener tokens_;
};

}  // namespace game
