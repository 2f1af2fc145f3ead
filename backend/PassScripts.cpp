/*
 * Pays season-pass tiers and vets the pass inside a record about to be saved. Both paths read that
 * pass through ReadPass, so a save and a claim agree on what its members mean. CheckSave limits
 * how far the tokens may rise, and ClaimTier later compares the stored tokens with a tier's summed
 * cost without deducting them. Tiers are not stored: Tiers rebuilds them from the constant tracks
 * on each claim, and a season has to give the same order each time because pass_tiers_paid
 * remembers tiers by number. The paid mark and the payout share one transaction.
 */
#include "backend/PassScripts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <string_view>

#include "backend/RewardScripts.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;
using Track = PassScripts::Track;
using Reward = PassScripts::Reward;

// The constructor runs these statements each time a PassScripts is built, so each must be harmless
// when repeated, as IF NOT EXISTS makes this one.
constexpr const char* kSchema[] = {
    // One row a paid tier: the key is what makes a tier pay once.
    R"(CREATE TABLE IF NOT EXISTS pass_tiers_paid (
         account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
         season INTEGER NOT NULL,
         tier INTEGER NOT NULL,
         paid_at INTEGER NOT NULL,
         PRIMARY KEY (account_id, season, tier)))",
};

// One reward of a constant track. DefaultTrack adds the track and the token cost; itemId matters
// just for "items" and is 0 elsewhere.
struct Entry {
  const char* type;
  std::int64_t amount;
  std::int64_t itemId;
};
using TrackList = std::array<Entry, PassScripts::kRewardsPerTrack>;

// Position in the list is the order in which a track's rewards come up in the merged tiers. More
// than kRewardsPerTrack entries do not compile, but fewer would leave entries with a null type,
// which DefaultTrack cannot turn into a string.
constexpr TrackList kFree{
    {{"coins", 1000, 0},          {"coins", 2000, 0},        {"tickets", 2, 0},
     {"coins", 1000, 0},          {"freeze_boosters", 1, 0}, {"coins", 2000, 0},
     {"5050_boosters", 1, 0},     {"coins", 500, 0},         {"coins", 2000, 0},
     {"bullseye_boosters", 1, 0}, {"coins", 1500, 0},        {"tickets", 2, 0},
     {"coins", 1000, 0},          {"coins", 2000, 0},        {"items", 1, 7},
     {"coins", 1000, 0},          {"tickets", 2, 0},         {"coins", 1000, 0},
     {"coins", 1500, 0},          {"freeze_boosters", 1, 0}, {"coins", 1000, 0},
     {"tickets", 2, 0},           {"coins", 600, 0},         {"coins", 1000, 0},
     {"5050_boosters", 1, 0},     {"coins", 1500, 0},        {"tickets", 1, 0},
     {"coins", 1000, 0},          {"coins", 2000, 0},        {"items", 1, 5}}};

constexpr TrackList kGold{
    {{"coins", 3000, 0}, {"tickets", 5, 0},         {"coins", 1500, 0}, {"bullseye_boosters", 3, 0},
     {"coins", 2000, 0}, {"freeze_boosters", 2, 0}, {"coins", 1000, 0}, {"5050_boosters", 2, 0},
     {"coins", 3000, 0}, {"tickets", 5, 0},         {"coins", 1500, 0}, {"bullseye_boosters", 2, 0},
     {"coins", 1000, 0}, {"freeze_boosters", 1, 0}, {"coins", 5000, 0}, {"5050_boosters", 1, 0},
     {"coins", 3000, 0}, {"tickets", 3, 0},         {"coins", 1500, 0}, {"bullseye_boosters", 2, 0},
     {"coins", 2000, 0}, {"freeze_boosters", 2, 0}, {"coins", 1000, 0}, {"5050_boosters", 1, 0},
     {"coins", 3000, 0}, {"tickets", 2, 0},         {"coins", 1500, 0}, {"bullseye_boosters", 1, 0},
     {"coins", 1000, 0}, {"freeze_boosters", 1, 0}}};

constexpr TrackList kDiamond{
    {{"coins", 3000, 0},          {"tickets", 10, 0},      {"coins", 2000, 0},
     {"bullseye_boosters", 5, 0}, {"coins", 1500, 0},      {"freeze_boosters", 3, 0},
     {"coins", 1000, 0},          {"5050_boosters", 3, 0}, {"items", 1, 5},
     {"coins", 3000, 0},          {"tickets", 7, 0},       {"coins", 2000, 0},
     {"bullseye_boosters", 4, 0}, {"coins", 1500, 0},      {"freeze_boosters", 2, 0},
     {"coins", 1000, 0},          {"5050_boosters", 2, 0}, {"items", 1, 7},
     {"coins", 5000, 0},          {"tickets", 5, 0},       {"coins", 2000, 0},
     {"bullseye_boosters", 3, 0}, {"coins", 1500, 0},      {"freeze_boosters", 1, 0},
     {"coins", 1000, 0},          {"5050_boosters", 2, 0}, {"items", 1, 7},
     {"coins", 3000, 0},          {"tickets", 3, 0},       {"coins", 2000, 0}}};

// The booster type a reward type pays, or none.
const char* BoosterOf(std::string_view rewardType) {
  if (rewardType == "5050_boosters") return "5050";
  if (rewardType == "freeze_boosters") return "freeze";
  if (rewardType == "bullseye_boosters") return "bullseye";
  return nullptr;
}

// Halves to even, as the client rounds in single precision.
float RoundEven(float value) { return std::nearbyint(value); }

// Rounds to a multiple of roundTo by rounding the quotient: 87 with roundTo 5 gives 17.4, then 17,
// then 85.
int RoundToNearest(float value, int roundTo) {
  return static_cast<int>(RoundEven(value / static_cast<float>(roundTo))) * roundTo;
}

// A mission type's row of the mission table: the targets a batch draws
// (after rounding), the scale and the reward range.
struct MissionRow {
  // lowest and highest decide whether a target counts at all, while scaleFrom and scaleTo map it
  // onto the reward range. They differ on purpose of the formula: a jobs target of 9 is the
  // highest accepted but sits at 6/7 of the scale 3 to 10, so it earns 135 and not the full 150.
  std::int64_t lowest;
  std::int64_t highest;
  int scaleFrom;
  int scaleTo;
  int rewardFrom;
  int rewardTo;
};

std::optional<MissionRow> MissionRowOf(std::int64_t type) {
  switch (type) {
    case 1:  // jobs
      return MissionRow{3, 9, 3, 10, 40, 150};
    case 2:  // questions
      return MissionRow{10, 50, 10, 50, 40, 100};
    case 3:  // coins
      return MissionRow{500, 10000, 500, 10000, 50, 150};
    case 4:  // the hotels' three room types and the street
    case 5:
    case 6:
    case 7:
      return MissionRow{3, 7, 3, 8, 10, 80};
    case 8:  // travels
      return MissionRow{1, 2, 1, 3, 80, 200};
    default:
      return std::nullopt;
  }
}

// The pass member of a record as the server reads it, the same way for the
// save's check and for the claim.
struct Mission {
  // These defaults stand in for absent members. A mission without a target keeps 0, which lies
  // below the lowest target of every row, so MissionReward gives it nothing.
  std::int64_t type = 1;
  std::int64_t target = 0;
  bool claimed = false;
};
struct Pass {
  // A pass that names no season counts as season 1. batchEnd stays empty when there is no batch at
  // all, whereas a batch without an end time gets 0.
  std::int64_t season = 1;
  std::int64_t tokens = 0;
  std::optional<std::int64_t> batchEnd;
  std::vector<Mission> missions;
};
// A batch holds three missions; more in a record earn nothing.
constexpr std::size_t kMissionsPerBatch = 3;

// Signals a member of the wrong type or range from ReadPass and Whole. CheckSave turns it into a
// refusal and StoredPass into "no pass", so neither lets it reach its caller.
struct Malformed {};

// Folds ASCII letters alone, byte by byte and independent of the locale; other bytes must match
// exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The member the client reads: the exact name, else the first of another
// case; a null one counts as absent.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view key) {
  // A record may be an array or a plain value, and asking an iterator over those for its key would
  // throw, so they count as having no members.
  if (!object.is_object()) return nullptr;
  const nlohmann::json* found = nullptr;
  // An exact match ends the search even when its value is null: the member then counts as absent,
  // and a spelling in another case is not tried. The returned pointer points into the given object
  // and lives no longer than it.
  if (const auto exact = object.find(key); exact != object.end()) {
    found = &*exact;
  } else {
    for (auto it = object.begin(); it != object.end() && !found; ++it)
      if (SameIgnoringCase(it.key(), key)) found = &*it;
  }
  return found && !found->is_null() ? found : nullptr;
}

// Reads a whole number between low and high, both included. Absent or null gives the fallback; a
// value of another type or outside the range throws.
std::int64_t Whole(const nlohmann::json& object, std::string_view key, std::int64_t fallback,
                   std::int64_t low, std::int64_t high) {
  const nlohmann::json* v = Member(object, key);
  if (!v) return fallback;
  // The test is on how the number was written, so 5 passes while 5.0 is parsed as floating point
  // and refused.
  if (!v->is_number_integer() || v->get<std::int64_t>() < low || v->get<std::int64_t>() > high)
    throw Malformed{};
  return v->get<std::int64_t>();
}

// Season, tokens, mission type and target are held to 32 bits, which leaves the 64-bit sum in
// CheckSave ample room. The batch's end time may use all 64.
constexpr std::int64_t kIntLow = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntHigh = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongLow = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongHigh = std::numeric_limits<std::int64_t>::max();

// None when the record has no pass; throws Malformed for one of the wrong
// shape.
std::optional<Pass> ReadPass(const nlohmann::json& record) {
  const nlohmann::json* p = Member(record, "Pass");
  if (!p) return std::nullopt;
  if (!p->is_object()) throw Malformed{};
  Pass pass;
  pass.season = Whole(*p, "Season", 1, kIntLow, kIntHigh);
  pass.tokens = Whole(*p, "Tokens", 0, kIntLow, kIntHigh);
  if (const nlohmann::json* batch = Member(*p, "Missions")) {
    if (!batch->is_object()) throw Malformed{};
    pass.batchEnd = Whole(*batch, "ExpiresAt", 0, kLongLow, kLongHigh);
    if (const nlohmann::json* list = Member(*batch, "Missions")) {
      if (!list->is_array()) throw Malformed{};
      // Every entry is checked, including those past the third that earn nothing, so a single bad
      // one makes the whole pass malformed.
      for (const auto& m : *list) {
        if (!m.is_object()) throw Malformed{};
        Mission mission;
        mission.type = Whole(m, "MissionType", 1, kIntLow, kIntHigh);
        mission.target = Whole(m, "Target", 0, kIntLow, kIntHigh);
        if (const nlohmann::json* claimed = Member(m, "Claimed")) {
          if (!claimed->is_boolean()) throw Malformed{};
          mission.claimed = claimed->get<bool>();
        }
        pass.missions.push_back(mission);
      }
    }
  }
  return pass;
}

// The stored record's pass; one that cannot be read counts as none.
std::optional<Pass> StoredPass(const std::string& stored) {
  // With exceptions turned off, parse returns a discarded value for broken text, which the next
  // line tests.
  const auto parsed = nlohmann::json::parse(stored, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  try {
    // For a save, no stored pass means the tokens start from 0; for a claim it means the tier is
    // not reached.
    return ReadPass(parsed);
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

// Whether the mission at `index` of the new pass was claimed already in
// the stored one: the same batch holds the same mission there, claimed.
bool ClaimedBefore(const Pass& stored, const Pass& now, std::size_t index) {
  // The caller must keep index inside now.missions, as just the stored list is checked here. A
  // differing batch end makes each claim in the new batch a fresh one.
  if (stored.batchEnd != now.batchEnd || index >= stored.missions.size()) return false;
  const Mission& before = stored.missions[index];
  const Mission& after = now.missions[index];
  return before.claimed && before.type == after.type && before.target == after.target;
}

// Thrown out of a transaction to undo what it wrote before a refusal.
struct RolledBack {};

}  // namespace

std::vector<Reward> PassScripts::DefaultTrack(Track track) {
  const TrackList& list = track == Track::Gold ? kGold : track == Track::Diamond ? kDiamond : kFree;
  std::vector<Reward> out;
  out.reserve(list.size());
  for (const Entry& e : list) out.push_back(Reward{track, e.type, e.amount, e.itemId, kTokenCost});
  return out;
}

// The parameters are the function's own copies, so it can relabel their tracks and point the
// queues at them. Rewards keep their order within a track; just the interleaving is drawn, and it
// depends on the season and the lengths of the lists alone.
std::vector<Reward> PassScripts::Merge(int season, std::vector<Reward> free,
                                       std::vector<Reward> gold, std::vector<Reward> diamond) {
  for (auto& r : free) r.track = Track::Free;
  for (auto& r : gold) r.track = Track::Gold;
  for (auto& r : diamond) r.track = Track::Diamond;
  std::array<std::vector<Reward>*, 3> queues{&free, &gold, &diamond};
  std::array<std::size_t, 3> heads{0, 0, 0};
  const auto left = [&](std::size_t q) { return heads[q] < queues[q]->size(); };
  std::mt19937 gen(static_cast<std::uint32_t>(season) + kSeedOffset);
  // The generator yields 32-bit values, so dividing by 2 to the 32nd gives a number from 0 up to
  // but not including 1.
  const auto draw = [&gen] { return static_cast<double>(gen()) / 4294967296.0; };
  std::vector<Reward> merged;
  merged.reserve(free.size() + gold.size() + diamond.size());
  while (left(0) || left(1) || left(2)) {
    std::optional<std::size_t> taken;
    if (merged.empty()) {
      // The first tier is drawn for nobody.
      for (std::size_t q = 0; q < queues.size() && !taken; ++q)
        if (left(q)) taken = q;
    } else {
      // The order of the two conditions matters: an empty track must not use up a draw, or all
      // later draws would shift and the tiers would come out in another order. With all three
      // tracks filled, one step in eight on average takes nothing and the loop simply goes round
      // again.
      for (std::size_t q = 0; q < queues.size() && !taken; ++q)
        if (left(q) && draw() < 0.5) taken = q;
    }
    if (taken) merged.push_back((*queues[*taken])[heads[*taken]++]);
  }
  return merged;
}

// Tier n is element n - 1. Changing a track's entries, the seed or the drawing changes what the
// tier numbers already kept in pass_tiers_paid stand for.
std::vector<Reward> PassScripts::Tiers(int season) {
  if (season < 1 || season > kSeasons) return {};
  return Merge(season, DefaultTrack(Track::Free), DefaultTrack(Track::Gold),
               DefaultTrack(Track::Diamond));
}

// Scales the target linearly onto the reward range. For jobs with target 6: t is 3/7, r is about
// 87.14, which rounds to 87 and then to 85. The arithmetic stays in float, since another precision
// could tip a value across a rounding boundary.
int PassScripts::MissionReward(std::int64_t type, std::int64_t target) {
  const auto row = MissionRowOf(type);
  if (!row || target < row->lowest || target > row->highest) return 0;
  float t = static_cast<float>(target - row->scaleFrom) /
            static_cast<float>(row->scaleTo - row->scaleFrom);
  // The rows in the table already keep t between 0 and 1, so the clamp matters when a row is given
  // targets wider than its scale.
  t = std::min(1.0F, std::max(0.0F, t));
  const float r =
      static_cast<float>(row->rewardFrom) + static_cast<float>(row->rewardTo - row->rewardFrom) * t;
  return RoundToNearest(RoundEven(r), 5);
}

// Adds up the most tokens the new pass may hold. With 200 stored in the same season and one newly
// claimed jobs mission of target 6, worth 85, a save with 285 passes and one with 286 is refused.
std::optional<int> PassScripts::CheckSave(const nlohmann::json& record, const std::string* stored) {
  std::optional<Pass> now;
  try {
    now = ReadPass(record);
  } catch (const Malformed&) {
    return AccountScripts::kCodeBadFields;
  }
  if (!now) return std::nullopt;
  std::optional<Pass> before = stored ? StoredPass(*stored) : std::nullopt;
  // Another season than the stored one starts from nothing.
  if (before && before->season != now->season) before.reset();
  std::int64_t allowed = before ? before->tokens : 0;
  for (std::size_t i = 0; i < now->missions.size() && i < kMissionsPerBatch; ++i) {
    const Mission& m = now->missions[i];
    if (m.claimed && !(before && ClaimedBefore(*before, *now, i)))
      allowed += MissionReward(m.type, m.target);
  }
  // This is an upper limit alone: a save with fewer tokens than before goes through.
  if (now->tokens > allowed) return AccountScripts::kCodeNotAllowed;
  return std::nullopt;
}

PassScripts::PassScripts(Database& db, AccountScripts& accounts) : db_(db), accounts_(accounts) {
  for (const char* statement : kSchema) db_.Execute(statement);
}

// The handler holds a shared pointer, so the object lives as long as the handler does. The
// database and the accounts are held by reference and must outlive it.
std::vector<std::pair<std::string, PassScripts::Handler>> PassScripts::Handlers(
    Database& db, AccountScripts& accounts) {
  auto self = std::make_shared<PassScripts>(db, accounts);
  return {{kClaimTierScript, [self](const ScriptCall& call) { return self->ClaimTier(call); }}};
}

// Checks the fields and prices the tier first, then marks it paid and pays it in one transaction.
// The callback cannot return a reply, so it leaves its outcome in refusal and paidBefore.
Reply PassScripts::ClaimTier(const ScriptCall& call) {
  const auto caller = accounts_.FindCaller(call);
  if (!caller) return Refuse(AccountScripts::kCodeUnknownUser);
  const auto season = NumberField(call, "s", 1, kSeasons);
  const auto tier = NumberField(call, "t", 1, kTiers);
  if (!season || !tier) return Refuse(AccountScripts::kCodeBadFields);
  const std::vector<Reward> tiers = Tiers(static_cast<int>(*season));
  // Full tracks give exactly kTiers tiers, so an accepted number fits; the check protects the
  // indexing below should a track become shorter.
  if (static_cast<std::size_t>(*tier) > tiers.size()) return Refuse(AccountScripts::kCodeBadFields);
  const Reward& reward = tiers[static_cast<std::size_t>(*tier - 1)];
  std::int64_t cost = 0;
  // Costs add up from the first tier: at 100 tokens each, tier 3 needs 300.
  for (std::int64_t i = 0; i < *tier; ++i) cost += tiers[static_cast<std::size_t>(i)].tokenCost;

  const std::int64_t now = accounts_.Now();
  std::optional<int> refusal;
  bool paidBefore = false;
  try {
    db_.Transaction([&] {
      const auto rows =
          db_.Query("SELECT record FROM user_data WHERE account_id = ?", {caller->account});
      const auto pass = rows.empty() ? std::nullopt : StoredPass(Text(rows[0], "record"));
      if (!pass || pass->season != *season) {
        refusal = kCodeNotReached;
        return;
      }
      // Before the tokens: a record whose tokens went down since still
      // answers a paid tier as paid.
      if (db_.Execute("INSERT OR IGNORE INTO pass_tiers_paid (account_id, season, tier, paid_at) "
                      "SELECT ?, ?, ?, ? WHERE ? >= ?",
                      {caller->account, *season, *tier, now, pass->tokens, cost}) == 0) {
        // Nothing inserted can mean two things: the tier's row exists already, or the tokens fall
        // short. Looking for the row tells them apart.
        paidBefore = !db_.Query(
                             "SELECT 1 FROM pass_tiers_paid WHERE account_id = ? AND "
                             "season = ? AND tier = ?",
                             {caller->account, *season, *tier})
                          .empty();
        if (!paidBefore) refusal = kCodeNotReached;
        return;
      }
      if (reward.type == "coins") {
        // The tier is already marked paid here, so a failed payment must undo that mark, or the
        // player could not claim the tier again.
        if (!RewardScripts::PayCoins(db_, accounts_, caller->account, reward.amount)) {
          refusal = AccountScripts::kCodeNotAllowed;
          throw RolledBack{};  // undoes the paid mark
        }
      } else if (reward.type == "tickets") {
        // The cap is applied twice because the first MIN covers a new wallet and the second one an
        // existing wallet.
        db_.Execute(
            "INSERT INTO ticket_wallets (account_id, tickets) VALUES (?, MIN(?, ?)) "
            "ON CONFLICT(account_id) DO UPDATE SET tickets = MIN(tickets + excluded.tickets, ?)",
            {caller->account, reward.amount, RewardScripts::kMaxTickets,
             RewardScripts::kMaxTickets});
        RewardScripts::AddCityCounter(db_, caller->account, caller->currentCity, "tickets_earned",
                                      reward.amount);
      } else if (const char* booster = BoosterOf(reward.type)) {
        db_.Execute(
            "INSERT INTO boosters (account_id, booster_type, amount) VALUES (?, ?, MIN(?, ?)) "
            "ON CONFLICT(account_id, booster_type) DO UPDATE SET amount = MIN(amount + "
            "excluded.amount, ?)",
            {caller->account, booster, reward.amount, RewardScripts::kMaxBoosters,
             RewardScripts::kMaxBoosters});
      } else if (reward.type == "items") {
        // One piece; a kept item he owns already stays one.
        const auto item = db_.Query("SELECT consumable FROM items WHERE id = ?", {reward.itemId});
        // An item id missing from the items table grants nothing, yet the tier stays marked paid.
        // A consumable adds one to the amount owned, while a kept item's existing row is left as
        // it is.
        if (!item.empty())
          db_.Execute(Number(item[0], "consumable") != 0
                          ? "INSERT INTO granted_items (account_id, item_id, granted_at, amount) "
                            "VALUES (?, ?, ?, 1) ON CONFLICT(account_id, item_id) DO UPDATE SET "
                            "amount = amount + 1"
                          : "INSERT OR IGNORE INTO granted_items (account_id, item_id, "
                            "granted_at, amount) VALUES (?, ?, ?, 1)",
                      {caller->account, reward.itemId, now});
      }
    });
  } catch (const RolledBack&) {
  }
  // A refusal from a rolled-back payment arrives here too, since the catch above has nothing left
  // to do.
  if (refusal) return Refuse(*refusal);
  if (paidBefore) return Done(Json::object(), kCodeAlreadyPaid);
  return Done(
      Json{{"reward_type", reward.type}, {"amount", reward.amount}, {"item_id", reward.itemId}});
}

}  // namespace backend
