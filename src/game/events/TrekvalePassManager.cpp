/*
 * Runs the season pass on the player's record, held by UserDataManager, and on a remote definition
 * cached in the world's state. LoadPassData has to come first: it moves a record past its cooldown
 * to the next season and fetches the definition that the validity, start and tier checks read.
 * Missions turn reported progress into tokens on the device, while a tier is paid by the backend
 * through RequestTierClaim and marked here once the reply confirms it. Direct edits of the record
 * are followed by SetDirty, forced where the backend depends on the saved result.
 */
#include "game/events/TrekvalePassManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/LongExtension.h"
#include "game/common/TrekvaleManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UserDataManager.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"

namespace game {
namespace {

// Kept in the current world rather than in the singleton, so the static methods can reach it
// without an instance.
struct PassManagerState {
  bool initiated = false;
  std::optional<TrekvalePass> pass;
};
PassManagerState& PassState() { return engine::World::Current().State<PassManagerState>(); }

using Type = UserPassMissionType;

// The weighted pool's rows, in the order it is filled.
struct MissionRow {
  Type type;
  int weight;
};
// The weights add up to 78, the value of kMissionPool. Questions fill 20 of those slots and
// Travels 2, so a batch's first draw is ten times as likely to give Questions.
constexpr std::array<MissionRow, 8> kMissionRows = {{{Type::Coins, 10},
                                                     {Type::Hotel1, 9},
                                                     {Type::Hotel3, 8},
                                                     {Type::Hotel5, 7},
                                                     {Type::Jobs, 15},
                                                     {Type::Questions, 20},
                                                     {Type::Street, 7},
                                                     {Type::Travels, 2}}};

// Whole number from `from` up to `to`, `to` excluded, from the shared source.
int Draw(int from, int to) {
  // The distribution includes both of its ends, hence the minus one. Callers must pass a `to`
  // greater than `from`.
  return std::uniform_int_distribution<int>(from, to - 1)(engine::World::Current().random());
}

std::optional<int64_t> ReadLong(const Json& data, const char* key) {
  const Json* v = JsonReader::Find(data, key);
  return v ? JsonReader::ToLong(*v) : std::nullopt;
}

}  // namespace

int64_t TrekvalePassManager::Now() { return engine::World::Current().clock().LocalUnixNow(); }

void TrekvalePassManager::Awake() { MonoPersistentSingleton::Awake(); }

// These names are more than log text: the popup builds art names and translation keys from them,
// so a changed spelling changes those lookups too.
std::string TrekvalePassManager::MissionTypeName(UserPassMissionType type) {
  switch (type) {
    case Type::Jobs:
      return "Jobs";
    case Type::Questions:
      return "Questions";
    case Type::Coins:
      return "Coins";
    case Type::Hotel1:
      return "Hotel1";
    case Type::Hotel3:
      return "Hotel3";
    case Type::Hotel5:
      return "Hotel5";
    case Type::Street:
      return "Street";
    case Type::Travels:
      return "Travels";
  }
  return "";
}

bool TrekvalePassManager::Enabled() {
  if (!FirebaseManager::IsRemoteSettingEnabled(kEnabledKey)) return false;
  return CurrencyManager::TrekvaleDay() >= FirebaseManager::GetRemoteConfigLongValue(kMinDayKey);
}

// The user data is loaded once per world, but the pass data is read again on each call. The flag
// is set before UserDataManager::Init, so a nested call would not start the load twice.
void TrekvalePassManager::Init() {
  if (!PassState().initiated) {
    PassState().initiated = true;
    UserDataManager::Init();
  }
  Instance()->LoadPassData();
}

bool TrekvalePassManager::Initiated() { return PassState().initiated; }

// The pointer reaches into the world's state and holds until LoadPassData next assigns the
// definition.
const TrekvalePass* TrekvalePassManager::Pass() {
  const auto& pass = PassState().pass;
  return pass ? &*pass : nullptr;
}

void TrekvalePassManager::LoadPassData() {
  UserPassData* record = UserDataManager::GetPassData();
  if (!record) return;
  const int64_t cooldownEnd = record->CooldownExpiresAt();
  // A cooldown end of 0 is passed over, so a record without one is not rolled over. Once the end
  // lies in the past, the record is reset to the next season number and fetched again, because the
  // key below must use the new season: season 4 reads trekvale_pass_4.
  if (cooldownEnd > 0 && cooldownEnd < Now()) {
    UserDataManager::ResetPassData(record->Season + 1);
    record = UserDataManager::GetPassData();
  }
  PassState().pass = FirebaseManager::GetRemoteConfigValue<TrekvalePass>(
      kPassKeyPrefix + std::to_string(record->Season));
}

bool TrekvalePassManager::PassIsValid() const {
  const TrekvalePass* pass = Pass();
  return pass && pass->Valid();
}

// The season numbers must agree as well as the time, so a definition loaded for another season
// does not make the record's season count as running.
bool TrekvalePassManager::PassIsActive() const {
  const UserPassData* record = UserDataManager::GetPassData();
  return PassIsValid() && record && Pass()->PassSeason == record->Season &&
         Now() < record->ExpiresAt;
}

bool TrekvalePassManager::PassCanStart() const {
  const UserPassData* record = UserDataManager::GetPassData();
  if (!PassIsValid() || !record) return false;
  return record->ExpiresAt == 0 || record->CooldownExpiresAt() < Now();
}

// Writes the end time first, because the push is then timed from the same record's cooldown end
// plus 5 seconds. Returns false without touching the record when the season cannot start.
bool TrekvalePassManager::StartPass() {
  if (!PassCanStart()) return false;
  UserPassData* record = UserDataManager::GetPassData();
  const TrekvalePass& pass = *Pass();
  record->ExpiresAt = Now() + pass.PassTimer;
  TrekvaleManager::SchedulePush(
      kNewSeasonPush, kPushPrefix + TrekvaleManager::GetTranslatedTerm(kNewSeasonTerm),
      LongExtension::ToLocalDateTime(record->CooldownExpiresAt() + kPushDelaySeconds));
  record->Season = pass.PassSeason;
  UserDataManager::SetDirty();
  Kelm::LogEvent(kStartedEvent,
                 KelmEventParameters{{kSeasonParam, std::to_string(pass.PassSeason)}});
  return true;
}

// No record or no batch counts as expired, which makes the popup ask for a first batch when its
// missions tab opens.
bool TrekvalePassManager::MissionsExpired() const {
  const UserPassData* record = UserDataManager::GetPassData();
  return !record || !record->Missions || Now() > record->Missions->ExpiresAt;
}

// True for a batch that still runs and has nothing left to claim. An absent or empty list counts
// as completed, so such a batch can be replaced before its time is up.
bool TrekvalePassManager::MissionsCompleted() const {
  const UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->Missions || Now() >= record->Missions->ExpiresAt) return false;
  const auto& list = record->Missions->Missions;
  if (!list) return true;
  return std::all_of(list->begin(), list->end(),
                     [](const UserPassMission& m) { return m.Claimed; });
}

// Drives the mark on the missions tab, so it is also true when there is no batch yet or the batch
// is finished: opening the tab then brings new missions.
bool TrekvalePassManager::PassCanClaimMission() const {
  const UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->Missions || !record->Missions->Missions) return true;
  for (const UserPassMission& m : *record->Missions->Missions)
    if (m.Current >= m.Target && !m.Claimed) return true;
  return MissionsCompleted();
}

bool TrekvalePassManager::PassHasUpdates() const {
  return PassCanStart() || MissionsExpired() || PassCanClaimTier() || PassCanClaimMission() ||
         MissionsCompleted();
}

UserPassMissions TrekvalePassManager::GetNewMissions() const {
  UserPassMissions batch;
  batch.Missions = std::vector<UserPassMission>{};
  if (PassIsActive()) {
    std::vector<Type> pool;
    for (const MissionRow& row : kMissionRows) pool.insert(pool.end(), row.weight, row.type);
    std::vector<Type> chosen;
    // Draws again until three different types are found. The types must differ because
    // ClaimPassMission finds a mission by its type alone, and the loop ends only while the batch
    // size is no larger than the number of types in the pool.
    while (static_cast<int>(chosen.size()) < kMissionsPerBatch) {
      const Type type = pool[Draw(0, static_cast<int>(pool.size()))];
      if (std::find(chosen.begin(), chosen.end(), type) == chosen.end()) chosen.push_back(type);
    }
    for (Type type : chosen) {
      UserPassMission m;
      m.MissionType = type;
      m.Target = GetRandomTargetFromMissionType(type);
      m.Reward = GetRewardForMissionTypeFromTarget(type, m.Target);
      batch.Missions->push_back(m);
    }
  }
  // The batch lasts a whole number of hours from 3 to 11. An inactive pass still gets this end
  // time, with an empty list.
  batch.ExpiresAt = Now() + static_cast<int64_t>(Draw(kBatchMinHours, kBatchMaxHours)) * 3600;
  return batch;
}

// Replaces the whole batch, so unclaimed progress in the old one is gone; the tokens already
// earned are not touched. The push is set for 5 seconds after the new batch ends.
void TrekvalePassManager::RefreshMissions() {
  UserPassData* record = UserDataManager::GetPassData();
  if (!record) return;
  record->Missions = GetNewMissions();
  TrekvaleManager::SchedulePush(
      kMissionsPush, kPushPrefix + TrekvaleManager::GetTranslatedTerm(kMissionsTerm),
      LongExtension::ToLocalDateTime(record->Missions->ExpiresAt + kPushDelaySeconds));
  UserDataManager::SetDirty();
}

// The upper bounds are excluded before rounding. Jobs gives 3 to 9, but a Questions draw of 49
// rounds up to 50 and a Coins draw of 9999 to 10000.
int TrekvalePassManager::GetRandomTargetFromMissionType(UserPassMissionType type) const {
  switch (type) {
    case Type::Jobs:
      return Draw(3, 10);
    case Type::Questions:
      return RoundToNearest(static_cast<float>(Draw(10, 50)), 5);
    case Type::Coins:
      return RoundToNearest(static_cast<float>(Draw(500, 10000)), 500);
    case Type::Hotel1:
    case Type::Hotel3:
    case Type::Hotel5:
    case Type::Street:
      return Draw(3, 8);
    case Type::Travels:
      return Draw(1, 3);
  }
  return 0;
}

// Single precision and halves to even, as the rewards table was made.
int TrekvalePassManager::RoundToNearest(float value, int roundTo) {
  // With steps of 500, 750 is 1.5 steps and becomes 1000, while 1250 is 2.5 steps and also becomes
  // 1000, as the half goes to the even count.
  return static_cast<int>(std::nearbyint(value / static_cast<float>(roundTo))) * roundTo;
}

// Maps the target's place between the type's minimum and maximum onto its reward range. A Coins
// target of 5000 lies 0.474 of the way from 500 to 10000, which gives about 97 in the range 50 to
// 150, and 95 after rounding to fives.
int TrekvalePassManager::GetRewardForMissionTypeFromTarget(UserPassMissionType type, int value) {
  const float from = static_cast<float>(GetMissionTypeMinValue(type));
  const float to = static_cast<float>(GetMissionTypeMaxValue(type));
  float t = to != from ? (static_cast<float>(value) - from) / (to - from) : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const auto [low, high] = GetRewardRangeForType(type);
  const float r = static_cast<float>(low) + static_cast<float>(high - low) * t;
  return RoundToNearest(std::nearbyint(r), 5);
}

std::pair<int, int> TrekvalePassManager::GetRewardRangeForType(UserPassMissionType type) {
  switch (type) {
    case Type::Coins:
      return {50, 150};
    case Type::Hotel1:
    case Type::Hotel3:
    case Type::Hotel5:
    case Type::Street:
      return {10, 80};
    case Type::Jobs:
      return {40, 150};
    case Type::Questions:
      return {40, 100};
    case Type::Travels:
      return {80, 200};
  }
  return {20, 80};
}

// These minimums repeat the lower bounds in GetRandomTargetFromMissionType; change them together
// or the smallest target no longer earns the smallest reward.
int TrekvalePassManager::GetMissionTypeMinValue(UserPassMissionType type) {
  switch (type) {
    case Type::Coins:
      return 500;
    case Type::Hotel1:
    case Type::Hotel3:
    case Type::Hotel5:
    case Type::Street:
    case Type::Jobs:
      return 3;
    case Type::Questions:
      return 10;
    case Type::Travels:
      return 1;
  }
  return 0;
}

// For types that are not rounded this is the draw's excluded bound, so the top reward is not
// reached: the largest Jobs target, 9, pays 135 out of a possible 150.
int TrekvalePassManager::GetMissionTypeMaxValue(UserPassMissionType type) {
  switch (type) {
    case Type::Coins:
      return 10000;
    case Type::Hotel1:
    case Type::Hotel3:
    case Type::Hotel5:
    case Type::Street:
      return 8;
    case Type::Jobs:
      return 10;
    case Type::Questions:
      return 50;
    case Type::Travels:
      return 3;
  }
  return 0;
}

void TrekvalePassManager::CollectMissionScores(UserPassMissionType type, int64_t amount) {
  engine::Debug::Log(kCollectLog + MissionTypeName(type) + " " + std::to_string(amount));
  UserPassData* pass = UserDataManager::GetPassData();
  if (!pass) return;
  const int64_t now = Now();
  if (now >= pass->ExpiresAt || !pass->Missions || !pass->Missions->Missions ||
      now >= pass->Missions->ExpiresAt)
    return;
  bool matched = false;
  // Claimed missions count too, and past the target: the screen caps it.
  for (UserPassMission& mission : *pass->Missions->Missions) {
    if (mission.MissionType != type) continue;
    // The sum is made in 64 bits and clamped before the cast, so a large amount stops at the int
    // limit instead of wrapping.
    mission.Current = static_cast<int>(std::clamp<int64_t>(mission.Current + amount,
                                                           std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    matched = true;
  }
  if (matched) UserDataManager::SetDirty();
}

// Neither the progress nor an earlier claim is checked here, so the caller must do that first; a
// second call would add the tokens again. The popup's mission row makes both checks.
void TrekvalePassManager::ClaimPassMission(UserPassMissionType missionType) {
  UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->Missions || !record->Missions->Missions) return;
  for (UserPassMission& m : *record->Missions->Missions) {
    if (m.MissionType != missionType) continue;
    m.Claimed = true;
    record->Tokens += m.Reward;
    // Tokens decide what the backend pays: the record goes at once.
    UserDataManager::SetDirty(/*forceSave=*/true);
    return;
  }
}

// Marks the tier without paying anything, and a tier already in the list is left as it is, so
// repeated confirmations do no harm.
void TrekvalePassManager::ClaimPassTier(int tier) {
  UserPassData* record = UserDataManager::GetPassData();
  if (!record) return;
  if (!record->ClaimedTiers) record->ClaimedTiers = std::vector<int>{};
  auto& claimed = *record->ClaimedTiers;
  if (std::find(claimed.begin(), claimed.end(), tier) != claimed.end()) return;
  claimed.push_back(tier);
  UserDataManager::SetDirty();
}

bool TrekvalePassManager::PassTierClaimed(int tier) const {
  const UserPassData* record = UserDataManager::GetPassData();
  if (!record || !record->ClaimedTiers) return false;
  const auto& claimed = *record->ClaimedTiers;
  return std::find(claimed.begin(), claimed.end(), tier) != claimed.end();
}

int TrekvalePassManager::Tokens() const {
  const UserPassData* record = UserDataManager::GetPassData();
  return record ? record->Tokens : 0;
}

// Tier costs add up along the track. With costs 10, 20 and 30 the tiers are reached at 10, 30 and
// 60 tokens, so 35 tokens reach tiers 1 and 2. Tier numbers start at 1, hence the added one.
bool TrekvalePassManager::PassCanClaimTier() const {
  if (!Pass()) return false;
  const int tokens = Tokens();
  int64_t sum = 0;
  const std::vector<TrekvalePassReward> tiers = Pass()->MergedRewards();
  for (size_t t = 0; t < tiers.size(); ++t) {
    sum += tiers[t].TokenCost;
    if (tokens >= sum && !PassTierClaimed(static_cast<int>(t) + 1)) return true;
  }
  return false;
}

// Answers for the tokens alone and says nothing about an earlier claim; callers ask
// PassTierClaimed as well.
bool TrekvalePassManager::PassCanClaimTier(int ti) const {
  if (!Pass()) return false;
  return TrekvalePass::Reaches(Pass()->MergedRewards(), Tokens(), ti);
}

int TrekvalePassManager::GetNextTier() const { return Pass() ? Pass()->GetNextTier(Tokens()) : -1; }

std::pair<int, int> TrekvalePassManager::GetTokensToNextTier() const {
  return Pass() ? Pass()->GetTokensToNextTier(Tokens()) : std::pair<int, int>{0, 0};
}

void TrekvalePassManager::RequestTierClaim(int tier, const ClaimCallback& callback) {
  const UserPassData* record = UserDataManager::GetPassData();
  const TrekvalePass* pass = Pass();
  if (!record || !pass) {
    engine::Debug::LogWarning(std::string(kClaimFailedLog) + "no pass loaded");
    if (callback) callback(PassTierClaim::Failed, {});
    return;
  }
  TrekvalePassReward reward;
  const std::vector<TrekvalePassReward> tiers = pass->MergedRewards();
  // The local definition supplies the reward until the reply overrides it. A tier number outside
  // the list keeps an empty reward, and the request is still sent.
  if (tier >= 1 && tier <= static_cast<int>(tiers.size())) reward = tiers[tier - 1];
  // The backend judges the claim on the stored record; this write is queued
  // ahead of the claim.
  UserDataManager::SetDirty(/*forceSave=*/true);
  FormFields fields{{kSeasonField, std::to_string(record->Season)},
                    {kTierField, std::to_string(tier)}};
  engine::Ref<TrekvalePassManager> self(this);
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kClaimTierScript, fields,
      // A payment names what it paid; anything less is asked again.
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        const std::optional<bool> yes = success ? JsonReader::ToBool(*success) : std::nullopt;
        // Returning false marks the reply as unusable. A plain refusal or a code other than 0 is a
        // full answer and is accepted as it stands; only a payment must also carry a reward type
        // and a numeric amount.
        if (!yes) return false;
        const Json* code = JsonReader::Find(reply, "code");
        if (!*yes || !code || JsonReader::ToLong(*code) != 0) return true;
        const Json* data = JsonReader::Object(reply, "data");
        const Json* type = data ? JsonReader::Find(*data, "reward_type") : nullptr;
        const Json* amount = data ? JsonReader::Find(*data, "amount") : nullptr;
        return type && type->is_string() && amount && JsonReader::ToLong(*amount).has_value();
      },
      [self, tier, reward, callback](const std::optional<Json>& reply, bool usable) mutable {
        PassTierClaim outcome = PassTierClaim::Failed;
        if (reply && usable) {
          const bool success =
              JsonReader::ToBool(*JsonReader::Find(*reply, "success")).value_or(false);
          const Json* codeValue = JsonReader::Find(*reply, "code");
          // A missing code becomes -1 and an unreadable one stays empty. Neither equals 0 or the
          // already-paid code, so both end as a failed claim.
          const std::optional<int64_t> code =
              codeValue ? JsonReader::ToLong(*codeValue) : std::optional<int64_t>(-1);
          if (success && code == 0) {
            outcome = PassTierClaim::Paid;
            // What flies is what the server paid.
            if (const Json* data = JsonReader::Object(*reply, "data")) {
              if (const Json* type = JsonReader::Find(*data, "reward_type"))
                if (std::optional<std::string> t = JsonReader::ToString(*type))
                  reward.RewardType = *t;
              if (std::optional<int64_t> amount = ReadLong(*data, "amount"))
                reward.Amount = *amount;
              if (std::optional<int64_t> item = ReadLong(*data, "item_id")) reward.ItemId = *item;
            }
          } else if (success && code == kCodeAlreadyPaid) {
            outcome = PassTierClaim::AlreadyPaid;
          } else {
            engine::Debug::LogWarning(std::string(kClaimFailedLog) + kClaimTierScript +
                                      " refused tier " + std::to_string(tier) + ", code " +
                                      std::to_string(code.value_or(-1)));
          }
        } else {
          if (reply)
            WwwManager::ReportUnusableReply(kClaimTierScript,
                                            "no success flag, or a payment without its reward");
          engine::Debug::LogWarning(std::string(kClaimFailedLog) + kClaimTierScript +
                                    " gave no usable answer for tier " + std::to_string(tier));
        }
        // The tier is marked before the callback runs, because the popup's row refreshes inside it
        // and must already find the tier claimed.
        if (outcome != PassTierClaim::Failed && self) self->ClaimPassTier(tier);
        if (callback) callback(outcome, reward);
      });
}

}  // namespace game
