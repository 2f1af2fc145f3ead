#pragma once
// The season pass for the player: whether it is on, the player's pass
// record (in the user-data record) and the season's definition, the
// season's life (start, running, ended, two days of cooldown, next season),
// the missions that earn tokens and the claims of missions and tiers.
// Features everywhere report progress through CollectMissionScores.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "game/common/MonoSingleton.h"
#include "game/common/UserPassData.h"
#include "game/common/UserPassMissionType.h"
#include "game/services/TrekvalePass.h"

namespace game {

// How the backend answered a tier claim.
enum class PassTierClaim {
  Paid,         // paid now; the reward is in `reward`
  AlreadyPaid,  // paid before: only marked here
  Failed,       // refused or no usable answer: stays claimable
};

class TrekvalePassManager : public MonoPersistentSingleton<TrekvalePassManager> {
 public:
  static constexpr const char* kEnabledKey = "trekvale_pass_enabled";
  static constexpr const char* kMinDayKey = "trekvale_pass_min_day";
  static constexpr const char* kPassKeyPrefix = "trekvale_pass_";
  static constexpr const char* kNewSeasonPush = "PASS_NEW_SEASON";
  static constexpr const char* kMissionsPush = "PASS_MISSIONS_EXPIRED";
  static constexpr const char* kNewSeasonTerm = "PASS_PUSH_NEW_SEASON";
  static constexpr const char* kMissionsTerm = "PASS_PUSH_MISSIONS";
  static constexpr const char* kPushPrefix = "\U0001F30D ";
  static constexpr int64_t kPushDelaySeconds = 5;
  static constexpr const char* kStartedEvent = "pass_started";
  static constexpr const char* kSeasonParam = "season";
  static constexpr const char* kCollectLog = "TrekvalePass :: Collecting mission scores: ";
  // A tier claim: season and tier (from 1); the backend pays it once.
  static constexpr const char* kClaimTierScript = "claim_pass_tier.php";
  static constexpr const char* kSeasonField = "s";
  static constexpr const char* kTierField = "t";
  static constexpr int kCodeAlreadyPaid = 1;
  static constexpr const char* kClaimFailedLog = "Pass tier claim failed: ";
  // Missions are drawn from this many slots (the weights' sum).
  static constexpr int kMissionPool = 78;
  static constexpr int kMissionsPerBatch = 3;
  static constexpr int kBatchMinHours = 3;
  static constexpr int kBatchMaxHours = 12;  // excluded

  // The feature is on for this player: the remote switch and the game day.
  static bool Enabled();
  // Loads the user data if needed, then the pass record and definition.
  static void Init();
  // Init has run.
  static bool Initiated();
  // The loaded definition, or null.
  static const TrekvalePass* Pass();
  // Adds the amount to every mission of that type while the season and the
  // batch run; safe at any time.
  static void CollectMissionScores(UserPassMissionType type, int64_t amount);

  // Rolls a finished season over, then reads the record's season's definition.
  void LoadPassData();
  bool PassIsValid() const;
  bool PassIsActive() const;
  bool PassCanStart() const;
  bool StartPass();
  bool PassHasUpdates() const;

  bool MissionsExpired() const;
  bool MissionsCompleted() const;
  bool PassCanClaimMission() const;
  void RefreshMissions();
  UserPassMissions GetNewMissions() const;
  int GetRandomTargetFromMissionType(UserPassMissionType type) const;
  static int GetRewardForMissionTypeFromTarget(UserPassMissionType type, int value);
  static int RoundToNearest(float value, int roundTo);
  static std::pair<int, int> GetRewardRangeForType(UserPassMissionType type);
  static int GetMissionTypeMinValue(UserPassMissionType type);
  static int GetMissionTypeMaxValue(UserPassMissionType type);

  void ClaimPassMission(UserPassMissionType missionType);
  void ClaimPassTier(int tier);
  bool PassTierClaimed(int tier) const;
  // Some reached tier is not claimed yet.
  bool PassCanClaimTier() const;
  // The tokens reach tier `ti`.
  bool PassCanClaimTier(int ti) const;

  // The player's tokens, next tier and its token range.
  int Tokens() const;
  int GetNextTier() const;
  std::pair<int, int> GetTokensToNextTier() const;

  // Has the backend pay tier `tier`: saves the record first (requests run in
  // order, so the claim is judged on it), marks the tier on "paid" and
  // "already paid", and leaves it claimable on anything else.
  using ClaimCallback =
      std::function<void(PassTierClaim outcome, const TrekvalePassReward& reward)>;
  void RequestTierClaim(int tier, const ClaimCallback& callback);

  // The type's name as the game writes it ("Jobs", "Hotel3"); empty for
  // an unknown number.
  static std::string MissionTypeName(UserPassMissionType type);

  void Awake() override;

 private:
  static int64_t Now();
};

}  // namespace game
