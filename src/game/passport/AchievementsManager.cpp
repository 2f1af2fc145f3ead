/*
 * Keeps the achievement definitions and the player's statistics, which arrive in two separate
 * requests, and derives progress, the unclaimed count and the banners from them. The manager in
 * the instance slot loads the list first and the statistics after it, then recounts and looks for
 * a banner to show. An Achievement stores no progress: it looks up its StatsField in that manager
 * whenever asked, so copies held elsewhere follow new statistics. Changes made locally through
 * MarkClaimed and SetUserAchievementStat last until the next load replaces them.
 */
#include "game/passport/AchievementsManager.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/common/CurrencyReply.h"
#include "game/net/FormFields.h"
#include "game/net/WwwManager.h"
#include "game/passport/ReceivedAchievementScript.h"

namespace game {
namespace {

// Held in the World's state and not in the manager, so the count can be read while no manager
// exists.
struct AchievementCounts {
  int unclaimed = 0;
};

// A missing or null value gives an empty text, and a value that is no string gives its JSON form,
// so the number 5 becomes "5".
std::string TextOf(const Json& json, const char* key) {
  const Json* v = JsonReader::Find(json, key);
  if (!v || v->is_null()) return "";
  return v->is_string() ? v->get<std::string>() : v->dump();
}

// A whole number from the value's text; 0 otherwise.
int64_t Whole(const Json* v) {
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<int64_t>();
  const std::string text = v->is_string() ? v->get<std::string>() : v->dump();
  if (text.empty()) return 0;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
  // good number read as 0.
  errno = 0;
  const long long n = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be used up: "12" gives 12, while "12a" and 1.5 stop early and give 0.
  if (errno != 0 || *end != '\0') return 0;
  return n;
}

// A number outside 32 bits becomes 0 and is not clamped: 3000000000 reads as 0.
int32_t Whole32(const Json& json, const char* key) {
  const int64_t n = Whole(JsonReader::Find(json, key));
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(n);
}

}  // namespace

Achievement Achievement::Parse(const Json& json) {
  Achievement a;
  a.Id = Whole(JsonReader::Find(json, "id"));
  a.SortOrder = Whole32(json, "sort_order");
  a.AchievementType = TextOf(json, "achievement_type");
  a.AchievementValue = Whole32(json, "achievement_value");
  a.StatsField = TextOf(json, "stats_field");
  a.GamecenterAchievementId = TextOf(json, "gc_achievement_id");
  a.GooglePlayGamesAchievementId = TextOf(json, "gpg_achievement_id");
  a.TicketsGained = Whole32(json, "tickets_gained");
  a.CoinsGained = Whole32(json, "coins_gained");
  a.Name = TextOf(json, "name");
  a.Description = TextOf(json, "description");
  const Json* completed = JsonReader::Find(json, "completed");
  // Presence decides, not the value: a "completed" of any kind other than null means claimed.
  a.Completed = completed && !completed->is_null();
  return a;
}

// Without a manager the statistic counts as 0, so an unclaimed achievement with a positive goal
// shows no progress.
float Achievement::UserValue() const {
  AchievementsManager* manager = AchievementsManager::instance().get();
  return manager ? static_cast<float>(manager->GetUserAchievementStat(StatsField)) : 0.0f;
}

// A statistic of 3 with a goal of 8 gives 37.5. Callers compare with exactly 100, so the branch
// for a reached goal must keep returning that literal.
float Achievement::Progress() const {
  if (Completed) return 100;
  const float stat = UserValue();
  const float goal = static_cast<float>(AchievementValue);
  // At the goal the share is exactly 100 anyway; a goal of 0 would be 0 / 0.
  if (stat >= goal) return 100;
  return stat / goal * 100;
}

// Completed has to be tested as well, because Progress is 100 for a claimed achievement too.
bool Achievement::Claimable() const { return !Completed && Progress() == 100; }

std::string Achievement::ToString() const {
  std::ostringstream out;
  out << "[Achievement: Id=" << Id << ", SortOrder=" << SortOrder
      << ", AchievementType=" << AchievementType << ", AchievementValue=" << AchievementValue
      << ", StatsField=" << StatsField << ", GamecenterAchievementId=" << GamecenterAchievementId
      << ", GooglePlayGamesAchievementId=" << GooglePlayGamesAchievementId
      << ", TicketsGained=" << TicketsGained << ", CoinsGained=" << CoinsGained << ", Name=" << Name
      << ", Description=" << Description << ", Completed=" << (Completed ? "True" : "False")
      << ", Progress=" << Progress() << "]";
  return out.str();
}

int& AchievementsManager::UnclaimedCount() {
  return engine::World::Current().State<AchievementCounts>().unclaimed;
}

engine::Ref<AchievementsManager>& AchievementsManager::instance() {
  return engine::InstanceSlot<AchievementsManager>();
}

void AchievementsManager::Init(bool refreshIfInstanceExists) {
  if (AchievementsManager* existing = instance().get()) {
    if (refreshIfInstanceExists) existing->RefreshAchievementStats();
    return;
  }
  // The new component enters itself in the instance slot in Awake, and its Start begins the
  // loading.
  engine::GameObject::Create(kObjectName)->AddComponent<AchievementsManager>();
}

void AchievementsManager::Awake() {
  // The first manager keeps the slot. A second one never takes it over, and Start makes it load
  // nothing while the first is there.
  if (!instance()) instance() = this;
}

void AchievementsManager::Start() {
  if (instance().get() != this) return;
  engine::Ref<AchievementsManager> self(this);
  // The statistics wait for the definitions because the recount and the banner check need both.
  // The callback also runs after a failed load, so the statistics are requested either way.
  loadAchievements([self] {
    if (self) self->RefreshAchievementStats();
  });
}

void AchievementsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

void AchievementsManager::loadAchievements(std::function<void()> callback) {
  // The old list goes before the request is sent, so Achievements is empty while a load runs and
  // stays empty if it fails. A recount in that time gives 0.
  Achievements.clear();
  achievementsLoaded = true;
  engine::Ref<AchievementsManager> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kAchievementsScript, FormFields{},
                         [self, callback = std::move(callback)](const std::optional<Json>& reply) {
                           if (self && reply && CurrencyReply::SuccessTrue(*reply)) {
                             const Json* data = JsonReader::Find(*reply, "data");
                             bool whole = data && data->is_array();
                             if (whole)
                               for (const Json& entry : *data) {
                                 // An entry that is no object is left out and the others are kept;
                                 // the reply is then reported once, after the loop.
                                 if (entry.is_object())
                                   self->Achievements.push_back(Achievement::Parse(entry));
                                 else
                                   whole = false;
                               }
                             if (!whole)
                               WwwManager::ReportUnusableReply(kAchievementsScript,
                                                               "its data is no list of objects");
                           }
                           // Runs on failure too, and even when the manager is gone, so a callback
                           // must check for itself what it uses.
                           if (callback) callback();
                         });
}

void AchievementsManager::loadUserAchievementStats(std::function<void()> callback) {
  engine::Ref<AchievementsManager> self(this);
  WwwManager::DoPostJson(WwwManager::API_URL() + kStatsScript, FormFields{},
                         [self, callback = std::move(callback)](const std::optional<Json>& reply) {
                           if (self && reply && CurrencyReply::SuccessTrue(*reply)) {
                             const Json* data = JsonReader::Find(*reply, "data");
                             // The statistics stay as they were when the reply has none.
                             if (data && data->is_object())
                               self->userAchievementStats = *data;
                             else
                               WwwManager::ReportUnusableReply(kStatsScript,
                                                               "its data is no object");
                           }
                           if (callback) callback();
                         });
}

void AchievementsManager::RefreshAchievementStats() {
  engine::Ref<AchievementsManager> self(this);
  // After a failed request these steps still run, with the statistics from the last good reply.
  loadUserAchievementStats([self] {
    if (!self) return;
    // Claimed ones never get a banner.
    for (const Achievement& a : self->Achievements)
      if (a.Completed) engine::PlayerPrefs::SetInt(kBannerShownPrefix + std::to_string(a.Id), 1);
    self->RefreshAchievementCount();
    self->CheckUnseenAchievementBanner();
  });
}

// Before the first load has begun there is nothing to count, so the previous count is left alone.
void AchievementsManager::RefreshAchievementCount() {
  if (!achievementsLoaded) return;
  int count = 0;
  for (const Achievement& a : Achievements)
    if (a.Claimable()) ++count;
  UnclaimedCount() = count;
}

void AchievementsManager::CheckUnseenAchievementBanner() {
  if (ReceivedAchievementScript::ShowingBanner()) return;
  for (const Achievement& a : Achievements) {
    const std::string key = kBannerShownPrefix + std::to_string(a.Id);
    // GetInt's result is compared with 1, the value written for a shown or passed-over banner. Id
    // 42 uses the key "AchievementsBannerShown_42".
    if (a.Completed || engine::PlayerPrefs::GetInt(key) == 1 || a.Progress() != 100) continue;
    // Marked first: before day 3 no banner shows and the achievement is
    // passed over for good.
    engine::PlayerPrefs::SetInt(key, 1);
    ReceivedAchievementScript::Show(a.Name);
    // Stops after one achievement. The mark just written makes the next call go on to the
    // following one.
    return;
  }
}

int AchievementsManager::GetUserAchievementStat(const std::string& key) const {
  // Until a statistics reply has been stored, every statistic reads as 0.
  if (!userAchievementStats || !userAchievementStats->is_object()) return 0;
  const int64_t n = Whole(JsonReader::Find(*userAchievementStats, key.c_str()));
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int>(n);
}

// The value is stored as text, which Whole turns back into a number on reading. Progress changes
// at once, but UnclaimedCount keeps its old value until RefreshAchievementCount runs.
void AchievementsManager::SetUserAchievementStat(const std::string& key, int value) {
  if (!userAchievementStats || !userAchievementStats->is_object()) return;
  auto it = userAchievementStats->find(key);
  if (it == userAchievementStats->end()) return;
  *it = std::to_string(value);
}

// Changes every entry with this id and replaces the defined reward with the amounts given. An
// unknown id changes no entry, though the recount still runs. Rows keep their own copies and are
// not updated from here.
void AchievementsManager::MarkClaimed(int64_t id, int32_t coins, int32_t tickets) {
  for (Achievement& a : Achievements)
    if (a.Id == id) {
      a.Completed = true;
      a.CoinsGained = coins;
      a.TicketsGained = tickets;
    }
  RefreshAchievementCount();
}

}  // namespace game
