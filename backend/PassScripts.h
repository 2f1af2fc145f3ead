#pragma once
// The season pass on the server: the ten default seasons the game's remote
// defaults also hold, their tracks merged into numbered tiers in the same
// order as the client merges them, the tier claim, and the check a saved
// user-data record's pass must pass.
//
// The pass's progress lives in the user-data record's member "Pass"
// ({"Season", "Tokens", "Missions": {"ExpiresAt", "Missions": [{
// "MissionType", "Target", "Claimed", ...}]}, ...}), which the client
// saves through "set_user_additional_info.php". Its tokens are the
// client's word, so a save may raise them only by the rewards of the
// missions it newly marks claimed, each reward recomputed here from the
// mission's type and target (MissionReward); a new season, or a first
// record, starts from 0. A save that claims more is refused with
// AccountScripts::kCodeNotAllowed and stores nothing; a pass member of
// the wrong shape is refused with kCodeBadFields.
//
// "claim_pass_tier.php" ("s": season 1..kSeasons, "t": tier 1..kTiers)
// pays that tier of the season of his stored record once his stored tokens
// reach the summed cost of tiers 1..t: coins, tickets, the boosters, or
// one item. "data" {"reward_type", "amount", "item_id"}. A tier paid
// before answers "success" true with kCodeAlreadyPaid and pays nothing;
// kCodeNotReached refuses a tier out of reach, another season than his
// record's, or a player without one. A reward type the server does not
// know pays nothing and still counts as paid. Each player, season and tier
// is paid at most once, so his paid rows stay below kSeasons * kTiers.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class PassScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kClaimTierScript = "claim_pass_tier.php";

  static constexpr int kCodeAlreadyPaid = 1;  // "success" true, nothing paid
  static constexpr int kCodeNotReached = 2;

  static constexpr int kSeasons = 10;
  static constexpr int kRewardsPerTrack = 30;
  static constexpr int kTiers = 3 * kRewardsPerTrack;
  static constexpr std::int64_t kSeasonSeconds = 2592000;
  static constexpr int kTokenCost = 100;
  // The merge's generator is seeded with the season plus this, on both sides.
  static constexpr std::uint32_t kSeedOffset = 3412654;

  enum class Track { Free = 1, Gold = 2, Diamond = 3 };

  struct Reward {
    Track track = Track::Free;
    std::string type;  // "coins", "tickets", "5050_boosters", ... "items"
    std::int64_t amount = 0;
    std::int64_t itemId = 0;
    int tokenCost = kTokenCost;

    bool operator==(const Reward&) const = default;
  };

  // A default season's three tracks, in list order.
  static std::vector<Reward> DefaultTrack(Track track);
  // The tracks merged into tiers 1, 2, ...: the first tier is the first
  // free reward (the first of the first non-empty track when there is no
  // free one); after it each step draws for the free, gold and diamond
  // heads in turn, skipping empty tracks, and takes the first draw below
  // one half, or nothing.
  static std::vector<Reward> Merge(int season, std::vector<Reward> free, std::vector<Reward> gold,
                                   std::vector<Reward> diamond);
  // The merged tiers of a default season; empty for any other number.
  static std::vector<Reward> Tiers(int season);

  // The tokens a mission of that type (1..8) and target earns; 0 for
  // another type or a target no batch draws.
  static int MissionReward(std::int64_t type, std::int64_t target);

  // The refusal code for saving `record` over `stored` (none before the
  // first save), or none when its pass may be stored.
  static std::optional<int> CheckSave(const nlohmann::json& record, const std::string* stored);

  PassScripts(Database& db, AccountScripts& accounts);

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply ClaimTier(const ScriptCall& call);

 private:
  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
