#pragma once
// The daily-rewards popup of a login streak: a row of day tiles with each
// day's reward, the days received ticked, today's tile animated and
// tomorrow's pointed at. It pays nothing: today's amounts go to the result
// bundle for the city to fly to the HUD. Opening it schedules two reminders;
// closing it leads to the retention boost or the coin gift to friends.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/TextLabel.h"

namespace game {

class AlphaScript;
class DailyRewardsPopup;

struct DailyReward {
  int64_t Id = 0;
  int32_t Day = 0;
  // The coins, optionally ";" and the tickets.
  std::string RewardAmount;
  bool Received = false;
};

// One day tile.
class DailyRewardDayScript : public engine::Behaviour {
 public:
  static constexpr const char* kDayTerm = "Daily rewards/DAILY_REWARDS_DAY";

  engine::Ref<DailyRewardsPopup> DailyRewardScript;
  int32_t Day = 0;
  engine::Ref<engine::GameObject> InactiveDayBackground;
  engine::Ref<AlphaScript> ActiveDayBackground;
  engine::Ref<engine::GameObject> ActiveReward;
  engine::Ref<engine::GameObject> ActiveTick;
  engine::Ref<engine::GameObject> ActiveTickParticles;
  engine::Ref<engine::GameObject> TomorrowContainer;
  engine::Ref<engine::TextLabel> DayText;
  engine::Ref<engine::TextLabel> AmountText;
  engine::Ref<engine::TextLabel> Amount2Text;

  void SetReward(const DailyReward& r);
  // Shows the tile as its day stands against today's.
  void Present(int32_t today);

 private:
  engine::Routine Receive();
};

// The tick of a tile: full size on a received day, growing on today's.
class DailyRewardTick : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.2f;

  engine::Ref<DailyRewardDayScript> DayScript;

  void OnEnable() override;
  void Update() override;

 private:
  float grown_ = -1;
};

class DailyRewardsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "DailyRewardsPopup";
  static constexpr const char* kDaysParameter = "days";
  static constexpr const char* kRewardsScript = "get_daily_rewards.php";
  static constexpr const char* kTitle1Term = "Daily rewards/DAILY_REWARDS_TITLE_1";
  static constexpr const char* kTitle2Term = "Daily rewards/DAILY_REWARDS_TITLE_2";
  static constexpr const char* kBottomTerm = "Daily rewards/DAILY_REWARDS_BOTTOM";
  static constexpr const char* kPushKey = "PUSH_DAILY_REWARD";
  static constexpr const char* kPush3DaysKey = "PUSH_DAILY_REWARD_3_DAYS";
  static constexpr const char* kPushTerm = "Push/PUSH_DAILY_REWARD";
  static constexpr const char* kPush3DaysTerm = "Push/PUSH_DAILY_REWARD_3_DAYS";
  static constexpr const char* kPushPrefix = "\u23F0 ";
  static constexpr const char* kCashResult = "only_show_cash";
  static constexpr const char* kTicketsResult = "only_show_tickets";
  static constexpr const char* kConnectedPref = "FBConnected";
  static constexpr const char* kInvalidJsonLog = "Invalid json.";
  static constexpr const char* kUnusableLog =
      "DailyRewardsPopup: get_daily_rewards.php gave nothing to show, closed: ";
  // The gift to friends opens from this day of play on.
  static constexpr int64_t kSendCoinsAfterDay = 10;
  static constexpr int kTiles = 7;

  // The coin gift lives in a higher area, which fills this.
  struct Hooks {
    std::function<void()> showSendCoins;
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::TextLabel> TitleText;
  engine::Ref<engine::GameObject> BottomText;
  std::map<int32_t, DailyReward> rewards;
  int32_t Days = 0;
  static int64_t Reward;
  std::vector<engine::Ref<DailyRewardDayScript>> DayScripts;

  static void Show(int days);
  static void BuildScene();
  // The live popup, or null.
  static DailyRewardsPopup* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Closing();

 private:
  void Replied(const std::optional<std::string>& reply);
  void FillTiles();
  void Discard();
  engine::Routine CloseWhenAllowed();
  // Gone for want of rewards: its closing leads nowhere.
  bool discarded_ = false;
};

}  // namespace game
