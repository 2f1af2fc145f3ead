#pragma once
// The monthly reward calendar (scene "MonthlyRewardsPopup"): the month's
// reward tiles from the backend, one claim a day up to 24 a month, and the
// countdown to the next claim. The backend pays; the popup presents what
// it paid and has the totals fetched again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/CanvasGroup.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"

namespace game {

// One reward tile.
class MonthlyRewardScript : public engine::Behaviour {
 public:
  static constexpr int kLastOrder = 23;
  static constexpr int64_t kEnergyDrinkItem = 5;
  static constexpr float kClaimedAlpha = 0.75f;
  static constexpr float kPulseAlpha = 0.75f;
  static constexpr float kPulseSeconds = 0.5f;
  static constexpr float kBorderMoveSeconds = 0.5f;
  static constexpr float kCaptionSeconds = 0.5f;

  std::string type;
  int64_t idOrAmount = 0;
  bool Golden = false;
  engine::Ref<engine::GameObject> Tick;
  engine::Ref<engine::SpriteRenderer> Background;
  engine::Ref<engine::SpriteRenderer> Border;
  engine::Ref<engine::CanvasGroup> ItemsAlpha;
  engine::Ref<engine::GameObject> TomorrowText;
  engine::Ref<engine::GameObject> ItemItemReward;
  engine::Ref<engine::SpriteRenderer> ItemImage;
  engine::Ref<engine::GameObject> EnergyDrink;
  engine::Ref<engine::GameObject> CoinItemReward;
  engine::Ref<engine::GameObject> TicketItemReward;
  engine::Ref<engine::GameObject> BoosterItemReward;
  engine::Ref<engine::TextLabel> CoinItemAmount;
  engine::Ref<engine::SpriteRenderer> BoosterItemSprite;
  engine::Color DefaultBackgroundColor{1, 1, 1, 1};
  engine::Color ClaimedBackgroundColor{0.7f, 0.7f, 0.7f, 1};
  engine::Color LastBackgroundColor{0.55f, 0.35f, 0.8f, 1};
  engine::Color ActiveBorderColor{0.2f, 0.8f, 0.3f, 1};
  engine::Color LastBorderColor{0.7f, 0.3f, 0.9f, 1};
  engine::Color GoldenBorderColor{1, 0.8f, 0.1f, 1};
  engine::Color GoldenBackgroundColor{1, 0.93f, 0.6f, 1};
  engine::Tweener tweener;

  // A tile under `parent` at that local place.
  static MonthlyRewardScript* Build(engine::Transform* parent, int index, engine::Vector3 at);

  void SetReward(const Json& reward, int order, int claims, bool canClaim);
  // Presents the reward and moves the border to the next tile's place.
  void Claimed(engine::Vector3 tomorrowPos, engine::Color tomorrowColor);
  void Claimed();
  void ShowTomorrow(bool enableBorder = true);
  void Claimable();

  bool Pulsing() const { return tweener.IsActive(); }
  bool TickShown() const { return Tick && Tick->activeSelf(); }
  bool TomorrowShown() const { return TomorrowText && TomorrowText->activeSelf(); }
  bool BorderShown() const { return Border && Border->gameObject()->activeSelf(); }

  void OnDestroy() override;

 private:
  void Pulse();
  void StopTweens();
  void Present();
  engine::Tweener caption_;
  engine::Tweener move_;
};

class MonthlyRewardsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "MonthlyRewardsPopup";
  static constexpr const char* kGetScript = "get_month_rewards.php";
  static constexpr const char* kClaimScript = "claim_month_reward.php";
  static constexpr const char* kHelpTerm = "Daily rewards/DAILY_REWARDS_HELP";
  static constexpr const char* kFetchFailedLog =
      "MonthlyRewardsPopup: no usable month from get_month_rewards.php, closing: ";
  static constexpr const char* kClaimFailedLog =
      "MonthlyRewardsPopup: claim_month_reward.php paid nothing: ";
  static constexpr int kMaxClaims = 24;
  static constexpr int kTiles = 24;
  static constexpr long kCountdownFrames = 30;
  static constexpr float kTileSeconds = 0.035f;

  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> ClaimFinger;
  engine::Ref<engine::GameObject> ClaimWaitButton;
  engine::Ref<engine::TextLabel> ClaimWaitText;
  std::vector<engine::Ref<MonthlyRewardScript>> Rewards;
  engine::Ref<MonthlyRewardScript> TodayReward;
  engine::Ref<MonthlyRewardScript> TomorrowReward;
  int32_t UserClaims = 0;
  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> ClaimContent;
  DateTime Tomorrow;
  engine::Ref<engine::TextLabel> MonthText;
  engine::Ref<engine::Transform> HelpButton;
  engine::Ref<engine::AudioSource> ClaimSound;
  bool refreshing = false;
  // A claim waits for the backend.
  bool claiming = false;
  bool CanClaim = false;

  static void BuildScene();
  // The countdown's text for a span (days and hours, hours and minutes,
  // minutes or seconds, with small unit letters).
  static std::string FormatTimeSpan(TimeSpan span);

  void refresh();
  void ClaimReward();
  void ShowMonthlyRewardHelp();

  void Start() override;
  void Update() override;

 private:
  engine::Routine LayOut(Json data);
  void Close();
  void ShowClaimable(bool claimable);
  void Claimed(int64_t claimsBefore);
  void ClaimRefused(const std::optional<Json>& reply, bool hudWasShown);
  engine::Coroutine layout_;
};

}  // namespace game
