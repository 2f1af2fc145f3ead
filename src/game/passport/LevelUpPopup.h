#pragma once
// What a player level brings: its title line, what it unlocks with a
// picture, and its reward in coins, or coins and tickets. The HUD's level
// badge opens it with the player's level; it only shows what the server
// says of that level and pays nothing.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;

class LevelUpPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPopupName = "LevelUpPopup";
  static constexpr const char* kLevelUpScript = "get_level_up_info.php";
  static constexpr const char* kLevelParameter = "level";
  static constexpr const char* kLevelField = "n";
  static constexpr const char* kBadgeSheet = "GlobalResources/All/CityMenu/QZLevelBadges";
  static constexpr const char* kBadgePrefix = "QZLevelBadges_";
  static constexpr const char* kTitleTerm = "LevelUp/LEVEL_UP_TITLE";
  static constexpr const char* kRewardTerm = "LevelUp/LEVEL_UP_REWARD";
  static constexpr const char* kCloseTerm = "LevelUp/LEVEL_UP_CLOSE";
  static constexpr const char* kNoLevelLog = "The level popup was opened without a level; closed.";
  static constexpr float kLoadDelaySeconds = 0.1f;

  struct Reward {
    int64_t Coins = 0;
    int64_t Tickets = 0;
  };
  // "coins" or "coins;tickets"; a part that does not parse counts as 0.
  static Reward ParseReward(const std::string& text);

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::GameObject> RewardTitle;
  engine::Ref<engine::GameObject> RewardOnlyCoinsContainer;
  engine::Ref<engine::GameObject> RewardCoinsAndTicketsContainer;
  engine::Ref<engine::TextLabel> RewardOnlyCoinsAmountText;
  engine::Ref<engine::TextLabel> RewardCoinsAmountText;
  engine::Ref<engine::TextLabel> RewardTicketsAmountText;
  engine::Ref<engine::TextLabel> SubtitleText;
  engine::Ref<engine::TextLabel> UnlockedText;
  engine::Ref<AsyncImageScript> UnlockedImage;
  engine::Ref<engine::SpriteRenderer> LevelSprite;
  int32_t Level = 0;

  void Start() override;

  static void BuildScene();

 private:
  engine::Routine Load();
  void Replied(const std::optional<std::string>& reply);
  engine::Routine CloseWhenAllowed();
};

}  // namespace game
