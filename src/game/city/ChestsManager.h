#pragma once
// The key chests: the backend's chest state as the client keeps it, the
// reports of found keys and the claim of a full chest. The city data reply
// hands the state over, "get_chest.php" refreshes it; the HUD's chest
// button (ChestMenuItem) shows it.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "game/common/JsonReader.h"

namespace game {

class ChestsManager : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Chests Manager";
  static constexpr const char* kChestScript = "get_chest.php";
  static constexpr const char* kEarnedKeyScript = "earned_key.php";
  static constexpr const char* kClaimScript = "claim_chest.php";
  static constexpr const char* kRefreshFailedLog = "its data holds no chest";
  static constexpr const char* kEarnedFailedLog = "its data holds no keys";
  static constexpr const char* kClaimRefusedLog = "The chest was not opened";

  static constexpr const char* kGoldTier = "rewardGoldenChest";
  static constexpr const char* kSilverTier = "rewardSilverChest";
  static constexpr const char* kBronzeTier = "rewardBronzeChest";
  static constexpr const char* kGoldClaimObject =
      "GlobalResources/FullScreenClaim/ClaimObjects/GoldChest";
  static constexpr const char* kSilverClaimObject =
      "GlobalResources/FullScreenClaim/ClaimObjects/SilverChest";
  static constexpr const char* kBronzeClaimObject =
      "GlobalResources/FullScreenClaim/ClaimObjects/BronzeChest";

  static constexpr const char* kReminderPush = "CHEST_REMINDER";
  static constexpr const char* kAvailablePush = "CHEST_AVAILABLE";
  static constexpr const char* kReminderTerm = "Chests/CHEST_REMINDER_PUSH";
  static constexpr const char* kReadyTerm = "Chests/CHEST_READY_PUSH";
  static constexpr const char* kPushSign = "\xF0\x9F\x94\x91 ";  // key
  static constexpr const char* kNumberMark = "[0]";
  static constexpr int64_t kReminderSeconds = 2 * 3600;
  static constexpr const char* kEarnedKeyEvent = "earned_key";
  static constexpr const char* kClaimedEvent = "claimed_chest";

  // Before any chest data: started long ago.
  static constexpr int64_t kEarliestStart = INT64_MIN;

  // NextStart is at or before now.
  static bool Active();
  // Active, and keys are still missing: every key source asks this.
  static bool ActiveAndClaiming();
  // "prefab_name": the tier, empty when none came.
  static std::string& ChestTierName();
  static int& CurrentKeys();
  static int& GoalKeys();
  // Percent chance that a street question carries a key.
  static int& SingleQuestionChance();
  // The job quiz's key question is drawn from [JobQuestionsMin,
  // JobQuestionsMax).
  static int& JobQuestionsMin();
  static int& JobQuestionsMax();
  // Percent chances that the one-, three- and five-star room holds a key.
  static int& Hotel1Chance();
  static int& Hotel3Chance();
  static int& Hotel5Chance();
  static int64_t& NextStartSeconds();
  // Local-clock Unix seconds at which the chest starts.
  static int64_t& NextStart();
  static bool RefreshLoading();
  static bool EarnedLoading();
  static bool ClaimingLoading();
  // Keys found while a report was under way, reported one after another.
  static int PendingKeys();

  // Makes the app's manager once, kept across scenes.
  static ChestsManager* Init();
  static ChestsManager* Instance();
  // Reads the nine keys of a chest state (each a decimal number, else 0);
  // a positive "next_start_seconds" moves NextStart, 0 keeps it. Then
  // redraws the HUD's chest button when there is one.
  static void ParseResults(bool first, const Json& dataObject);
  // Asks for the chest state unless such a request is under way; a refused
  // or unreadable reply keeps the state.
  static void Refresh(bool first = false);
  // Reports a found key. A key found while the last report runs is
  // reported once that report has its reply.
  static void EarnedKey();
  // Opens a full chest on the full-screen claim overlay; ignored while a
  // claim is under way. A failed or refused claim removes the overlay.
  static void ClaimChest();

  // ParseResults without the button's redraw.
  static void ReadState(const Json& dataObject);

  void OnDestroy() override;
};

}  // namespace game
