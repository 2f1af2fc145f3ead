/*
 * Brings the backend's currency totals into the shared CurrencyState and shows them on the city
 * HUD. Refresh and RefreshCoinsAndTickets post for the totals, and RenderCurrency copies a reply
 * into the state, then updates reminders, city counters and the day statistics. Rendering only
 * raises shouldRefresh; Update sees it on a later frame and has RedrawHud write the labels,
 * counting up if shouldAnimate is set. The static methods work on the world's state without a
 * scene instance, while the instance does the work per frame: back key, redraw and menu
 * visibility. The churn boost is asked for separately and ends in another Refresh.
 */
#include "game/economy/CurrencyManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/common/CurrencyReply.h"
#include "game/common/CurrencyState.h"
#include "game/common/DateTime.h"
#include "game/common/JsonReader.h"
#include "game/common/LongExtension.h"
#include "game/common/OrvexTween.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/common/TrekvaleManager.h"
#include "game/common/WholeNumber.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/net/WwwManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Kelm.h"
#include "game/ui/ChestScript.h"
#include "game/ui/CityHUD.h"
#include "game/ui/EventPageFlags.h"
#include "game/ui/PopupsManager.h"
#include "game/ui/TextPopupScript.h"
#include "game/ui/TutorialScript.h"

namespace game {
namespace {

constexpr const char* kTimeBasedEnergyField = "tbe";
constexpr const char* kValueKey = "value";
constexpr const char* kTypeKey = "type";
constexpr const char* kRewardItem = "ITEM";
constexpr const char* kRewardTickets = "TICKETS";

// Members of the currency object.
constexpr const char* kDayMember = "trekvale_day";
constexpr const char* kCoinsMember = "coins";
constexpr const char* kEnergyMember = "energy";
constexpr const char* kMaxEnergyMember = "max_energy";
constexpr const char* kStarsMember = "stars";
constexpr const char* kLevelMember = "level";
constexpr const char* kFacebookRequestsMember = "facebook_requests";
constexpr const char* kSeenVideosMember = "seen_videos_today";
constexpr const char* kAdsPerDayMember = "ads_per_day";
constexpr const char* kAdsIntervalMember = "ads_interval";
constexpr const char* kLastChurnBoostMember = "last_churn_boost";
constexpr const char* kChurnBoostDaysMember = "churn_boost_days";
constexpr const char* kCrossPromoMember = "cross_promo_enabled";
constexpr const char* kGuitarAdMember = "guitar_ad_active";
constexpr const char* kEarlyAccessIdMember = "pending_early_access_location_id";
constexpr const char* kEarlyAccessEndMember = "pending_early_access_end_date";
constexpr const char* kEarlyAccessNoWaitMember = "pending_early_access_no_wait_date";
constexpr const char* kEnergyRefilledInMember = "energy_refilled_in";
constexpr const char* kSunItemMember = "has_sun_item";
constexpr const char* kRainItemMember = "has_rain_item";
constexpr const char* kSnowItemMember = "has_snow_item";
constexpr const char* kLastGuitarStartMember = "last_guitar_start";
constexpr const char* kNextGuitarClaimMember = "next_guitar_claim";
// A span still to wait, in the same unit as the difference of the two times above, because
// RenderGuitar divides one by the other.
constexpr const char* kNextGuitarClaimLeftMember = "next_guitar_claim_left";
constexpr const char* kGuitarImageMember = "guitar_image_url";
constexpr const char* kBackpackCapacityMember = "backpack_capacity";
constexpr const char* kOwnedItemsSizeMember = "owned_items_size";
constexpr const char* kNextBackpackIdMember = "next_backpack_id";
constexpr const char* kEnergyItemsMember = "energy_items";
constexpr const char* kEnergyItemIdMember = "energy_item_id";
constexpr const char* kEnergyItemImageMember = "energy_item_image_url";
constexpr const char* kBackpackImageMember = "backpack_image_url";
constexpr const char* kIsNightMember = "is_night";
constexpr const char* kSocialRewardMember = "pending_social_reward";
constexpr const char* kBoostersMember = "boosters";
constexpr const char* kBoosterTypeMember = "booster_type";
// The count inside a list element has the same member name as the list itself; the two are read
// from different objects.
constexpr const char* kBoosterCountMember = "boosters";
// Members of a star goal.
constexpr const char* kStarMember = "star";
constexpr const char* kStarTypeMember = "star_type";
constexpr const char* kStarValueMember = "star_value";

// Looked up again on each call, so the state belongs to the current world and outlives a
// CurrencyManager that is destroyed with its scene.
CurrencyState& S() { return engine::World::Current().State<CurrencyState>(); }

// Seconds since 1970 UTC as the local time they are.
DateTime LocalFromUnix(int64_t unixSeconds) {
  // The offset is added before the conversion: with an offset of 3600, second 0 goes in as 3600.
  // The results are compared with DateTime::Now(), so both sides have to be local time.
  return LongExtension::ToLocalDateTime(unixSeconds +
                                        engine::World::Current().clock().UtcOffsetSeconds());
}

// A Unix time read only when present and not null; one that is no whole
// number leaves the field as it was.
void ReadUnixTime(const Json& obj, const char* key, DateTime& field) {
  const Json* v = CurrencyReply::Present(obj, key);
  if (!v) return;
  if (const std::optional<int64_t> seconds = CurrencyReply::WholeNumber(*v)) {
    field = LocalFromUnix(*seconds);
  } else {
    engine::Debug::LogWarning(std::string("Currency member ") + key + " is no time; kept");
  }
}

// True for the whole number 1 alone. A missing member gives false instead of keeping an earlier
// value, unlike ReadUnixTime, so an item flag drops when a reply leaves it out.
bool IsOne(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v && CurrencyReply::WholeNumber(*v).value_or(0) == 1;
}

// The counters of the current city, by the members that fill them.
template <class T>
struct CounterMember {
  // Pairs a reply member with a pointer to the field it fills, which the loops in
  // parseUserLocationData apply as u.*c.field. A new counter needs a row in the table with the
  // right reading rule and no further code.
  const char* member;
  T UserLocation::*field;
};

// Lenient means that a member which is present but unreadable sets its field to 0. An absent or
// null one leaves the field alone.
constexpr CounterMember<int32_t> kLenient32Counters[] = {
    {"user_location_single_questions", &UserLocation::SingleQuestions},
    {"user_location_jobs", &UserLocation::Jobs},
    {"user_location_job_chain_jobs", &UserLocation::JobChainJobs},
    {"user_location_days", &UserLocation::Days},
    {"user_location_custom_star_1", &UserLocation::CustomStar1},
    {"user_location_custom_star_2", &UserLocation::CustomStar2},
    {"user_location_custom_star_3", &UserLocation::CustomStar3},
    {"user_location_custom_star_4", &UserLocation::CustomStar4},
    {"user_location_custom_star_5", &UserLocation::CustomStar5},
};
// Strict means that an unreadable member leaves the field as it was and logs a warning, where a
// lenient one would put 0 in its place.
constexpr CounterMember<int32_t> kStrict32Counters[] = {
    {"user_location_single_questions_wrong", &UserLocation::SingleQuestionsWrong},
    {"user_location_visits", &UserLocation::Visits},
    {"user_location_first_visit_order", &UserLocation::FirstVisitOrder},
    {"user_location_quest_accepted", &UserLocation::QuestAccepted},
};
constexpr CounterMember<int64_t> kLenient64Counters[] = {
    {"user_location_earned", &UserLocation::Earned},
    {"user_location_spent", &UserLocation::Spent},
    {"user_location_street", &UserLocation::StreetSleeps},
    {"user_location_hotel_1", &UserLocation::Hotel1Sleeps},
    {"user_location_hotel_3", &UserLocation::Hotel3Sleeps},
    {"user_location_hotel_5", &UserLocation::Hotel5Sleeps},
    {"user_location_guitar_tickets", &UserLocation::GuitarTickets},
    {"user_location_souvenir_sold", &UserLocation::SouvenirSold},
    {"user_location_souvenir_bought", &UserLocation::SouvenirBought},
};
// 64-bit fields whose members are read strictly as 32-bit numbers.
constexpr CounterMember<int64_t> kStrict64Counters[] = {
    {"user_location_tickets_earned", &UserLocation::EarnedTickets},
    {"user_location_tickets_spent", &UserLocation::SpentTickets},
};
// A present member sets its flag to true at 1 and to false at any other value. An absent one keeps
// the flag.
constexpr CounterMember<bool> kFlagCounters[] = {
    {"user_location_souvenir_1", &UserLocation::Souvenir1},
    {"user_location_souvenir_2", &UserLocation::Souvenir2},
    {"user_location_souvenir_3", &UserLocation::Souvenir3},
    {"user_location_souvenir_1_claimed", &UserLocation::Souvenir1Claimed},
    {"user_location_souvenir_2_claimed", &UserLocation::Souvenir2Claimed},
    {"user_location_souvenir_3_claimed", &UserLocation::Souvenir3Claimed},
    {"user_location_star1_claimed", &UserLocation::Star1Claimed},
    {"user_location_star2_claimed", &UserLocation::Star2Claimed},
    {"user_location_star3_claimed", &UserLocation::Star3Claimed},
    {"user_location_star4_claimed", &UserLocation::Star4Claimed},
    {"user_location_star5_claimed", &UserLocation::Star5Claimed},
};

// The counter a star goal compares with its value.
int64_t GoalCounter(const UserLocation& u, const CurrencyLocationStar& goal) {
  const std::string& t = goal.StarType;
  // Counts how many of the three are set: with the first and third set, the goal compares 2 with
  // its value.
  if (t == "SOUVENIRS") return CurrencyManager::countTrue({u.Souvenir1, u.Souvenir2, u.Souvenir3});
  if (t == "JOBS") return u.Jobs;
  if (t == "SINGLE_QUESTIONS") return u.SingleQuestions;
  if (t == "DAYS") return u.Days;
  if (t == "EARNED") return u.Earned;
  if (t == "SPENT") return u.Spent;
  if (t == "GUITAR") return u.GuitarTickets;
  if (t == "JOB_CHAIN") return u.JobChainJobs;
  if (t == "HOTEL_1") return u.Hotel1Sleeps;
  if (t == "HOTEL_3") return u.Hotel3Sleeps;
  if (t == "HOTEL_5") return u.Hotel5Sleeps;
  if (t == "BUY_SOUVENIR") return u.SouvenirBought;
  if (t == "SELL_SOUVENIR") return u.SouvenirSold;
  if (t == "STREET") return u.StreetSleeps;
  // A custom goal has no counter named by its type, so its own star number picks one: the goal for
  // star 2 reads CustomStar2. A star outside 1 to 5 counts 0.
  if (t == "CUSTOM") {
    switch (goal.Star) {
      case 1:
        return u.CustomStar1;
      case 2:
        return u.CustomStar2;
      case 3:
        return u.CustomStar3;
      case 4:
        return u.CustomStar4;
      case 5:
        return u.CustomStar5;
      default:
        return 0;
    }
  }
  // An unknown type counts 0, so a goal of that type with a value of 1 or more stays unreached in
  // CheckStars.
  return 0;
}

// Looks the claim up by star number and not by goal type. A star outside 1 to 5 is unclaimed, so
// CheckStars goes on to compare its counter.
bool GoalClaimed(const UserLocation& u, int32_t star) {
  switch (star) {
    case 1:
      return u.Star1Claimed;
    case 2:
      return u.Star2Claimed;
    case 3:
      return u.Star3Claimed;
    case 4:
      return u.Star4Claimed;
    case 5:
      return u.Star5Claimed;
    default:
      return false;
  }
}

// Step 10: the street guitar's reminder and progress.
void RenderGuitar(const Json& data) {
  const int64_t start = CurrencyReply::Lenient64(data, kLastGuitarStartMember);
  const int64_t next = CurrencyReply::Lenient64(data, kNextGuitarClaimMember);
  const int64_t left = CurrencyReply::Lenient64(data, kNextGuitarClaimLeftMember);
  // Scheduled before the hook is tested, so the reminder does not depend on anything on screen to
  // show the guitar.
  CurrencyReminders::ScheduleGuitar(left);
  // A start of 1000, a next claim at 4600 and 900 left give 1 - 900 / 3600 = 0.75. A span below 1
  // gives 0, which also keeps a zero span from being the divisor.
  const float progress =
      next - start < 1 ? 0.0f : 1.0f - static_cast<float>(left) / static_cast<float>(next - start);
  if (auto& show = CurrencyManager::hooks().showGuitar)
    show(CurrencyReply::TextOr(data, kGuitarImageMember), progress);
}

// Step 19: the day statistics, once a game day and device.
void ReportDayStatistics() {
  const CurrencyState& s = S();
  // The game day is part of the key, so a new day finds no flag and reports again without the old
  // one being cleared. The day and totals must already be rendered when this runs.
  const std::string key = CurrencyManager::kDayStatsPrefix + std::to_string(s.trekvaleDay);
  if (engine::PlayerPrefs::GetInt(key) != 0) return;
  // Marked before the event is sent, so a later render on the same game day returns at the test
  // above.
  engine::PlayerPrefs::SetInt(key, 1);
  Kelm::TrackMultiParametricEvent(CurrencyManager::kDayStatsEvent,
                                  {{"day", std::to_string(s.trekvaleDay)},
                                   {"coins", std::to_string(s.coins)},
                                   {"tickets", std::to_string(s.tickets)},
                                   {"stars", std::to_string(s.stars)}});
}

// Both currency requests send this flag, so the backend gets the same setting whichever of them
// asks.
std::string TimeBasedEnergyField() {
  return FirebaseManager::IsRemoteSettingEnabled(FirebaseManager::kTimeBasedEnergy) ? "1" : "0";
}

// The currency object of a reply, or none.
const Json* CurrencyData(const std::optional<Json>& json) {
  // Null stands for a missing reply as well as for one without a currency object. NoTotals gets
  // the reply itself and can still tell the two apart.
  return json ? JsonReader::Object(*json, CurrencyReply::kDataKey) : nullptr;
}

// A reload that brought no totals leaves the shown ones; the player hears
// of it (the request client has told him of a reply that did not read).
void NoTotals(const std::optional<Json>& json) {
  engine::Debug::LogWarning("The currency reload brought no totals");
  if (json)
    WwwManager::ReportUnusableReply(CurrencyManager::kUserCurrencyScript,
                                    "its data is not a currency object");
}

bool AnyPopupOpen(const PopupsManager& stack) {
  // An entry counts only while its reference tests true, so a list holding nothing but empty
  // references is no open popup.
  return std::any_of(stack.Popups.begin(), stack.Popups.end(),
                     [](const engine::Ref<engine::GameObject>& p) { return p; });
}

// Something on screen that takes the back key before the city does.
bool BackKeyOwned() {
  if (ChestScript::Claiming() || TextPopupScript::Showing() || EventPageFlags::Showing())
    return true;
  PopupsManager* stack = PopupsManager::Existing();
  // Without a popup stack the key counts as owned, so Escape does not bring up the exit question
  // then.
  return !stack || AnyPopupOpen(*stack);
}

// A label counts from what it shows to a total in kCountSeconds; the
// final write reads the total of that moment, so the last count to end
// leaves the newest total. `show` turns a count into the label's text.
void CountLabel(const engine::Ref<engine::TextLabel>& target, float from,
                const std::function<int64_t()>& total,
                const std::function<std::string(int64_t)>& show) {
  // The aim is fixed when the count starts; a total that changes meanwhile shows up only in the
  // final write.
  const float to = static_cast<float>(total());
  OrvexTween::Value(
      0, 1, CurrencyManager::kCountSeconds, OrvexTweenEase::Linear,
      [target, from, to, show](float t) {
        // The label can go away while the tween still runs, so both callbacks test it before
        // writing.
        if (!target) return;
        // From 100 to 200, a t of 0.5 shows 150. The clamp keeps a t outside 0 to 1 from running
        // past either end, and the cast drops fractions. A float holds whole numbers exactly only
        // up to 16777216, so steps between larger totals can be slightly off.
        const float step = from + std::clamp(t, 0.0f, 1.0f) * (to - from);
        target->text = show(static_cast<int64_t>(step));
      },
      [target, total, show] {
        // Uses the 64-bit total directly, so rounding in the float steps does not remain on the
        // label.
        if (target) target->text = show(total());
      });
}

// The energy label's number: the text before its first "/", trimmed.
std::optional<float> ShownEnergy(const std::string& text) {
  // Without a "/" find returns npos and the whole text is taken. " 30 /50" becomes " 30 " here and
  // "30" after the trim.
  std::string number = text.substr(0, text.find('/'));
  const auto first = number.find_first_not_of(" \t\r\n");
  // Blank text has no number. Returning here also keeps npos out of the substr below.
  if (first == std::string::npos) return std::nullopt;
  number = number.substr(first, number.find_last_not_of(" \t\r\n") - first + 1);
  float value = 0;
  const char* end = number.data() + number.size();
  const auto [ptr, ec] = std::from_chars(number.data(), end, value);
  // The number must use up the whole text, so "30x" is refused. from_chars accepts "inf" and "nan"
  // too, and the finite test turns those away.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The maximum is read at each call, so a label that is still counting shows the newest one behind
// the slash, as in "30/50".
std::string EnergyText(int64_t energy) {
  return std::to_string(energy) + "/" + std::to_string(CurrencyManager::MaxEnergy());
}

std::string Plain(int64_t total) { return std::to_string(total); }

// Shared by the four Log methods, which differ only in the event name. They report an amount and
// change no total.
void LogCurrencyEvent(const char* eventName, int64_t amount, const std::string& reason) {
  Kelm::TrackMultiParametricEvent(eventName,
                                  {{CurrencyManager::kAmountEventParameter, std::to_string(amount)},
                                   {CurrencyManager::kReasonEventParameter, reason}});
}

}  // namespace

int64_t CurrencyManager::TrekvaleDay() { return S().trekvaleDay; }
void CurrencyManager::SetTrekvaleDay(int64_t day) { S().trekvaleDay = day; }
int64_t CurrencyManager::Energy() { return S().energy; }
int64_t CurrencyManager::Coins() { return S().coins; }
int64_t CurrencyManager::Tickets() { return S().tickets; }
int64_t CurrencyManager::MaxEnergy() { return S().maxEnergy; }
int64_t CurrencyManager::Stars() { return S().stars; }
// Returns the live state and not a copy, so a write through it is seen by the next frame's redraw
// and by the getters.
CurrencyState& CurrencyManager::Data() { return S(); }

CurrencyManager::Hooks& CurrencyManager::hooks() {
  // One set for the whole process, kept across worlds and scenes. A hook may be empty, so the code
  // here tests it before calling.
  static Hooks h;
  return h;
}

CurrencyManager* CurrencyManager::Instance() {
  // Filled by Start and released by OnDestroy, so callers have to expect null outside a scene that
  // has the manager.
  return engine::InstanceSlot<CurrencyManager>().get();
}
bool CurrencyManager::Initiated() { return S().initiated; }
bool CurrencyManager::Loading() { return S().loading; }
bool CurrencyManager::ShouldRefresh() { return S().shouldRefresh; }
bool CurrencyManager::ShouldAnimate() { return S().shouldAnimate; }
DateTime CurrencyManager::LastCurrencyRefresh() { return S().lastCurrencyRefresh; }

int64_t CurrencyManager::GetBoosters(const std::string& type) {
  const auto& boosters = S().boosters;
  // The map does not exist before the first render. That case and a type not in the map both give
  // 0.
  if (!boosters) return 0;
  const auto it = boosters->find(type);
  return it == boosters->end() ? 0 : it->second;
}

int32_t CurrencyManager::JobEnergy() {
  return FirebaseManager::GetRemoteConfigValue(FirebaseManager::kJobEnergy);
}

bool CurrencyManager::PendingEarlyAccess() {
  // Needs a location id of at least 1 and an end still ahead; an end equal to the present moment
  // is already over.
  return S().pendingEarlyAccessId >= 1 && S().pendingEarlyAccessEnds > DateTime::Now();
}

void CurrencyManager::Refresh(bool animate) {
  S().lastCurrencyRefresh = DateTime::Now();
  // Raised before the request goes out, so anyone polling Loading() waits for this reply. It falls
  // again at the end of RenderCurrency or in the failure branch below.
  S().loading = true;
  // Replaces the earlier wish and does not add to it: Refresh(false) before the next redraw
  // cancels the counting that Refresh(true) asked for.
  S().shouldAnimate = animate;
  WwwManager::DoPostJson(WwwManager::API_URL() + kUserCurrencyScript,
                         FormFields{{kTimeBasedEnergyField, TimeBasedEnergyField()}},
                         [](const std::optional<Json>& json) {
                           // The data is used only within this callback, and RenderCurrency copies
                           // what it needs into the state.
                           if (const Json* data = CurrencyData(json)) {
                             RenderCurrency(*data);
                             return;
                           }
                           NoTotals(json);
                           // Popups poll this before they read the totals; a
                           // failed reload must not keep them waiting.
                           S().loading = false;
                         });
}

// Unlike Refresh, this neither raises loading nor touches shouldAnimate, so a redraw already
// waiting keeps its way of drawing.
void CurrencyManager::RefreshCoinsAndTickets(const std::function<void()>& callback) {
  WwwManager::DoPostJson(WwwManager::API_URL() + kUserCurrencyScript,
                         FormFields{{kTimeBasedEnergyField, TimeBasedEnergyField()}},
                         [callback](const std::optional<Json>& json) {
                           const Json* data = CurrencyData(json);
                           // The callback is not run on this path; it waits for rendered totals,
                           // and a caller gets no call when there are none.
                           if (!data) {
                             NoTotals(json);
                             return;
                           }
                           RenderCurrency(*data);
                           // Runs after the render, so the callback can read the new totals from
                           // the getters at once.
                           if (callback) callback();
                         });
}

void CurrencyManager::RenderCurrency(const Json& dataObject) {
  // The order below matters: the totals go in first, because the reminders, hooks, star check and
  // day statistics that follow may read them, and loading falls last.
  CurrencyState& s = S();
  const DateTime now = DateTime::Now();
  s.lastCurrencyRefresh = now;

  s.trekvaleDay = CurrencyReply::Lenient64(dataObject, kDayMember);
  s.coins = CurrencyReply::Lenient64(dataObject, kCoinsMember);
  s.tickets = CurrencyReply::Lenient64(dataObject, CurrencyReply::kTicketsMember);
  s.energy = CurrencyReply::Lenient64(dataObject, kEnergyMember);
  s.maxEnergy = CurrencyReply::Lenient64(dataObject, kMaxEnergyMember);
  s.stars = CurrencyReply::Lenient64(dataObject, kStarsMember);
  // Read only when present, so a reply without a level keeps the last known one. The churn boost
  // days below follow the same rule.
  if (JsonReader::Has(dataObject, kLevelMember))
    s.backpackLevel = CurrencyReply::Lenient32(dataObject, kLevelMember);
  s.facebookRequests = CurrencyReply::Lenient64(dataObject, kFacebookRequestsMember);
  s.seenVideosToday = CurrencyReply::Lenient32(dataObject, kSeenVideosMember);
  s.adsPerDay = CurrencyReply::Lenient32(dataObject, kAdsPerDayMember);
  s.adsInterval = CurrencyReply::Lenient32(dataObject, kAdsIntervalMember);

  ReadUnixTime(dataObject, kLastChurnBoostMember, s.lastChurnBoost);
  if (JsonReader::Has(dataObject, kChurnBoostDaysMember))
    s.churnBoostDays = CurrencyReply::Lenient32(dataObject, kChurnBoostDaysMember);

  s.crossPromoEnabled = CurrencyReply::Lenient32(dataObject, kCrossPromoMember) == 1;
  s.guitarAdEnabled = CurrencyReply::Lenient32(dataObject, kGuitarAdMember) == 1;

  s.pendingEarlyAccessId = CurrencyReply::Lenient64(dataObject, kEarlyAccessIdMember);
  ReadUnixTime(dataObject, kEarlyAccessEndMember, s.pendingEarlyAccessEnds);
  ReadUnixTime(dataObject, kEarlyAccessNoWaitMember, s.pendingEarlyAccessNoWaitEnds);

  if (CityHUD* hud = CityHUD::Instance(); hud && hud->EarlyAccessButton)
    hud->EarlyAccessButton->Hide(true);

  // Tells the energy reminder whether this reply brought a readable refill time. If it is false,
  // energyFullTimeLeft and energyFullAt still hold what an earlier reply left.
  bool energyReceived = false;
  if (const Json* refilledIn = CurrencyReply::Present(dataObject, kEnergyRefilledInMember)) {
    if (const std::optional<int64_t> seconds = CurrencyReply::WholeNumber(*refilledIn)) {
      s.energyFullTimeLeft = *seconds;
      // Kept as a point in time beside the seconds, so it stays right as time passes: 600 seconds
      // received at 12:00 give 12:10.
      s.energyFullAt = now.AddSeconds(static_cast<double>(*seconds));
      energyReceived = true;
    } else {
      engine::Debug::LogWarning("Currency member energy_refilled_in is no number; ignored");
    }
  }
  // Called after the refill fields are set, and also when nothing arrived, with the flag saying
  // which.
  CurrencyReminders::ScheduleEnergy(energyReceived);

  PlayerRecord& player = Player::Data();
  // These three are written on each render, so an item that the reply does not give as 1 is no
  // longer held.
  player.HasSunItem = IsOne(dataObject, kSunItemMember);
  player.HasRainItem = IsOne(dataObject, kRainItemMember);
  player.HasSnowItem = IsOne(dataObject, kSnowItemMember);

  RenderGuitar(dataObject);

  // Both sizes must be read before the rate below. 20 owned with a capacity of 50 gives 0.4;
  // without the casts to float the integer division would give 0.
  s.backpackCapacity = CurrencyReply::Lenient32(dataObject, kBackpackCapacityMember);
  s.ownedItemsSize = CurrencyReply::Lenient32(dataObject, kOwnedItemsSizeMember);
  // A capacity of 0 gives infinity (or NaN with nothing owned): readers
  // compare with 1, so such a backpack is full exactly when it holds
  // something.
  s.backpackFillRate =
      static_cast<float>(s.ownedItemsSize) / static_cast<float>(s.backpackCapacity);
  s.nextBackpackId = CurrencyReply::Lenient64(dataObject, kNextBackpackIdMember);

  s.energyItems = CurrencyReply::Lenient32(dataObject, kEnergyItemsMember);
  s.energyItemId = CurrencyReply::Lenient64(dataObject, kEnergyItemIdMember);
  s.energyItemImageUrl = CurrencyReply::TextOr(dataObject, kEnergyItemImageMember);
  s.backpackImageUrl = CurrencyReply::TextOr(dataObject, kBackpackImageMember);

  // Update redraws only when both flags are set. They go up before the city hook runs, so the hook
  // already finds the manager initiated.
  s.initiated = true;
  s.shouldRefresh = true;

  // Only the text "1" means night; any other text is day.
  player.timeStatus =
      CurrencyReply::TextOr(dataObject, kIsNightMember) == "1" ? DayTime::Night : DayTime::Day;

  // The first render in a city scene starts the city's places.
  if (Instance() && hooks().startCityPlaces) hooks().startCityPlaces(*Instance());

  s.haveUnclaimedSocialRewards = CurrencyReply::TextOr(dataObject, kSocialRewardMember) == "1";

  // Created once and then kept, so the counts add up over replies: after "A" 2, a reply listing
  // only "B" 1 leaves both in the map. To clear a type the reply has to name it with 0.
  if (!s.boosters) s.boosters.emplace();
  if (const Json* list = CurrencyReply::Present(dataObject, kBoostersMember)) {
    if (list->is_array()) {
      for (const Json& element : *list) {
        const std::string type = CurrencyReply::TextOr(element, kBoosterTypeMember);
        // An element without a type has no key to be stored under, so it is skipped and the rest
        // of the list is still read.
        if (type.empty()) continue;
        (*s.boosters)[type] = CurrencyReply::Lenient64(element, kBoosterCountMember);
      }
    } else {
      engine::Debug::LogWarning("Currency member boosters is no list; the counts are kept");
    }
  }

  // Also runs CheckStars, so the star counts follow the new counters within the same render.
  parseUserLocationData(dataObject);
  ReportDayStatistics();
  // Comes last because pollers read the totals once this is false.
  s.loading = false;
}

// Builds the new goals aside and then replaces the old list as a whole. It does not recount; the
// star counts change at the next CheckStars.
void CurrencyManager::SetStars(const Json& dataList) {
  std::vector<CurrencyLocationStar> goals;
  if (dataList.is_array()) {
    for (const Json& element : dataList) {
      CurrencyLocationStar goal;
      goal.Star = CurrencyReply::Lenient32(element, kStarMember);
      goal.StarType = CurrencyReply::TextOr(element, kStarTypeMember);
      goal.StarValue = CurrencyReply::Lenient32(element, kStarValueMember);
      goals.push_back(std::move(goal));
    }
  }
  // Data that is no list leaves an empty list here, not an unset one. CheckStars then counts zero
  // goals, while it returns early when the list was not set at all.
  S().locationStars = std::move(goals);
}

void CurrencyManager::parseUserLocationData(const Json& dataObject) {
  CurrencyState& s = S();
  // Created on the first reply and updated in place afterwards, so a counter missing from a later
  // reply keeps its value.
  if (!s.userLocationData) s.userLocationData.emplace();
  UserLocation& u = *s.userLocationData;
  for (const auto& c : kLenient32Counters)
    if (const Json* v = CurrencyReply::Present(dataObject, c.member))
      u.*c.field = CurrencyReply::Whole32(*v).value_or(0);
  for (const auto& c : kLenient64Counters)
    if (const Json* v = CurrencyReply::Present(dataObject, c.member))
      u.*c.field = CurrencyReply::WholeNumber(*v).value_or(0);
  for (const auto& c : kFlagCounters)
    if (const Json* v = CurrencyReply::Present(dataObject, c.member))
      u.*c.field = CurrencyReply::WholeNumber(*v).value_or(0) == 1;
  // A strict counter that does not read keeps its value; the rest is read.
  const auto strict = [&](const char* member, auto apply) {
    const Json* v = CurrencyReply::Present(dataObject, member);
    if (!v) return;
    if (const std::optional<int32_t> n = CurrencyReply::Whole32(*v)) {
      apply(*n);
    } else {
      engine::Debug::LogWarning(std::string("City counter ") + member + " is no number; kept");
    }
  };
  for (const auto& c : kStrict32Counters) strict(c.member, [&](int32_t n) { u.*c.field = n; });
  for (const auto& c : kStrict64Counters) strict(c.member, [&](int32_t n) { u.*c.field = n; });
  // Has to follow the loops, since the goals are compared with the counters just read.
  CheckStars();
}

void CurrencyManager::CheckStars() {
  CurrencyState& s = S();
  // Without goals the earlier star and souvenir counts stay, and the hook is not called.
  if (!s.locationStars) return;
  // A copy, with default counters when no city data has come yet.
  const UserLocation u = s.userLocationData.value_or(UserLocation{});
  int32_t claimed = 0;
  int32_t reachable = 0;
  // A goal is counted once at most. Star 1 claimed, star 2 needing 3 jobs with 4 done and star 3
  // needing 10 days with 6 spent give 1 claimed and 1 reachable.
  for (const CurrencyLocationStar& goal : *s.locationStars) {
    if (GoalClaimed(u, goal.Star)) {
      ++claimed;
    } else if (GoalCounter(u, goal) >= goal.StarValue) {
      ++reachable;
    }
  }
  // A souvenir counts while it is set and its claim is not: two set with one of them claimed leave
  // 1.
  s.unclaimedSouvenirs =
      countTrue({u.Souvenir1 && !u.Souvenir1Claimed, u.Souvenir2 && !u.Souvenir2Claimed,
                 u.Souvenir3 && !u.Souvenir3Claimed});
  s.claimedStars = claimed;
  s.unclaimedStars = reachable;
  if (hooks().showClaimedStars) hooks().showClaimedStars(claimed);
}

int CurrencyManager::countTrue(const std::vector<bool>& values) {
  int n = 0;
  for (bool v : values) n += v ? 1 : 0;
  return n;
}

void CurrencyManager::Start() {
  engine::InstanceSlot<CurrencyManager>() = this;
  // Before the first totals the HUD has nothing real to show, so the first redraw counts up. A
  // manager started after that leaves the flag as it is.
  if (!S().initiated) S().shouldAnimate = true;
}

void CurrencyManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

bool CurrencyManager::ShouldShowChurnBoost() {
  const CurrencyState& s = S();
  // All three must hold: a predicted churn, fewer coins than the quest city's price, and a last
  // boost longer ago than the set days. With 3 days, a boost 2 days old blocks a new one.
  return FirebaseManager::WillChurn() && s.coins < s.questCityPrice &&
         s.lastChurnBoost < DateTime::Now().AddDays(-static_cast<double>(s.churnBoostDays));
}

void CurrencyManager::LoadChurnBoost() {
  // The boost is a grant: a reply without its success, or a yes without
  // what was granted, is asked again with the same request id, so it is
  // granted once; given up on, it is told and the totals are the backend's.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kChurnBoostScript, FormFields{},
      [](const Json& json) {
        // False here means the reply is asked for again, so only replies that settle nothing may
        // give it. A refusal is a full answer and returns true.
        if (!JsonReader::Find(json, CurrencyReply::kSuccessKey)) return false;
        // A grant comes with what was granted; a refusal needs nothing.
        if (!CurrencyReply::SuccessTrue(json)) return true;
        const Json* data = JsonReader::Object(json, CurrencyReply::kDataKey);
        return data && data->is_object();
      },
      [](const std::optional<Json>& json, bool usable) {
        if (!usable) {
          // Reported only if a reply came but could not be used. In both cases the reload below
          // fetches the totals, since the grant may have been made.
          if (json) WwwManager::ReportUnusableReply(kChurnBoostScript, "no answer to the boost");
          Refresh(true);
          return;
        }
        // A usable reply has passed the check above, so json is read without another test. A
        // refusal ends at the next line without a message.
        const Json* data = JsonReader::Object(*json, CurrencyReply::kDataKey);
        if (!CurrencyReply::SuccessTrue(*json) || !data) return;
        const int64_t value = CurrencyReply::Lenient64(*data, kValueKey);
        // A value of 0 or less, as an amount or an item id, gives nothing to present.
        if (value <= 0) return;
        const std::string type = CurrencyReply::TextOr(*data, kTypeKey);
        // Any type other than the two named ones is treated as coins.
        const ReceivedItemType kind = type == kRewardItem      ? ReceivedItemType::ITEM
                                      : type == kRewardTickets ? ReceivedItemType::TICKETS
                                                               : ReceivedItemType::COINS;
        ShowChurnBoost(kind, value);
      });
}

void CurrencyManager::ShowChurnBoost(ReceivedItemType rewardedType, int64_t rewardedIdOrAmount) {
  std::vector<std::string> texts;
  if (rewardedType == ReceivedItemType::COINS)
    texts.push_back(TrekvaleManager::GetTranslatedTerm(kChurnCoinTerm));
  if (rewardedType == ReceivedItemType::ITEM)
    texts.push_back(TrekvaleManager::GetTranslatedTerm(kChurnItemTerm));
  // A new key every time, so the guide never takes the talk for one shown.
  const std::string key =
      kChurnKeyPrefix + std::to_string(DateTime::Now().Ticks()) + kChurnKeySuffix;
  // The backend has granted the reward already: it is presented, and the
  // totals shown are read from the backend.
  auto present = [rewardedType, rewardedIdOrAmount] {
    ReceivedItemScript::ReceivedItem(rewardedIdOrAmount, rewardedType);
    Refresh(rewardedType != ReceivedItemType::ITEM);
  };
  // An unset hook and a hook that finds no guide both end in the branch that presents the reward
  // at once.
  if (TutorialScript* guide = hooks().cityGuide ? hooks().cityGuide() : nullptr) {
    guide->ShowTexts(key, texts, present);
  } else {
    // Without the city's guide there is nobody to say it; the reward is
    // still the player's.
    present();
  }
}

void CurrencyManager::LogCoinsReceived(int64_t amount, const std::string& reason) {
  LogCurrencyEvent(kCoinsGotEvent, amount, reason);
}

void CurrencyManager::LogCoinsSpent(int64_t amount, const std::string& reason) {
  LogCurrencyEvent(kCoinsSpentEvent, amount, reason);
}

void CurrencyManager::LogTicketsReceived(int64_t amount, const std::string& reason) {
  LogCurrencyEvent(kTicketsGotEvent, amount, reason);
}

void CurrencyManager::LogTicketsSpent(int64_t amount, const std::string& reason) {
  LogCurrencyEvent(kTicketsSpentEvent, amount, reason);
}

void CurrencyManager::LogCityBalance() {
  // Without city data the event still goes out, with default counters.
  const UserLocation u = S().userLocationData.value_or(UserLocation{});
  // Generic because the counters mix 32-bit and 64-bit numbers.
  const auto text = [](auto n) { return std::to_string(n); };
  Kelm::TrackMultiParametricEvent(
      kCityBalanceEvent, {{"coins_got", text(u.Earned)},
                          {"coins_spent", text(u.Spent)},
                          {"tickets_got", text(u.EarnedTickets)},
                          {"tickets_spent", text(u.SpentTickets)},
                          {"num_sights", text(countTrue({u.Souvenir1, u.Souvenir2, u.Souvenir3}))},
                          {"num_job_diplomas", text(u.Jobs)},
                          {"num_correct_answers", text(u.SingleQuestions)},
                          {"num_wrong_answers", text(u.SingleQuestionsWrong)},
                          {"num_qz_days", text(u.Days)},
                          {"visits", text(u.Visits)},
                          {"first_visit_order", text(u.FirstVisitOrder)},
                          {"quest_accepted", text(u.QuestAccepted)},
                          {"stars", text(S().claimedStars)}});
}

void CurrencyManager::Activate() {
  // Only shows the HUD; menuShown is kept by showMenu, which calls this.
  if (CityHUD* hud = CityHUD::Instance()) hud->Show();
}

void CurrencyManager::Inactivate() {
  if (CityHUD* hud = CityHUD::Instance()) hud->Hide();
}

void CurrencyManager::SetBackpack(const std::string& backpackName) {
  CityHUD* hud = CityHUD::Instance();
  // An icon that already has a sprite is left alone, so the image is loaded only into an empty
  // one.
  if (!hud || !hud->Backpack || !hud->Backpack->Icon || hud->Backpack->Icon->sprite) return;
  // Every redraw comes here; one on its way or one that failed is not asked for again.
  if (hud->Backpack->requestedIconUrl == backpackName) return;
  // Noted before the load begins, so a redraw in the meantime stops at the test above.
  hud->Backpack->requestedIconUrl = backpackName;
  hud->Backpack->LoadIconImage(backpackName);
}

// Writes the ticket total straight to its label, without counting and without waiting for a
// redraw.
void CurrencyManager::UpdateTicketText() {
  CityHUD* hud = CityHUD::Instance();
  if (hud && hud->Tickets && hud->Tickets->ButtonText)
    hud->Tickets->ButtonText->text = std::to_string(Tickets());
}

// Runs on this component; whether an ad appears at all is decided inside the routine.
void CurrencyManager::ShowGuitarAd() { StartCoroutine(CurrencyAdGate::GuitarAd()); }

void CurrencyManager::Update() {
  // A frame that handles the back key does nothing else. A pending redraw is not lost, because
  // shouldRefresh stays set for the next frame.
  if (BackKey()) return;
  MeasurePlaytime();
  if (S().initiated && S().shouldRefresh) RedrawHud();
  UpdateMenuVisibility();
}

// Remembers the owner at the end of the frame. A popup that closes on Escape may be gone before
// the next Update looks, and without this memory the same key press would also open the exit
// question.
void CurrencyManager::LateUpdate() { backKeyTaken_ = BackKeyOwned(); }

bool CurrencyManager::BackKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return false;
  // Checks the last frame's owner as well as the present one, which also covers a popup opened
  // since then. False lets Update go on with its other work.
  if (backKeyTaken_ || BackKeyOwned()) return false;
  // An open speech bubble comes before the exit question: the first press closes it and a second
  // one asks about leaving.
  if (engine::GameObject* bubble = engine::GameObject::Find(SpeechBubble::kObjectName)) {
    if (auto* speech = bubble->GetComponent<SpeechBubble>()) speech->ForceClosed();
    return true;
  }
  const auto term = [](const char* t) { return TrekvaleManager::GetTranslatedTerm(t); };
  // Yes quits the game, and no has an empty action, so only the question goes away.
  TextPopupScript::Show(
      term(kExitTitleTerm), term(kExitTextTerm), term(kYesTerm),
      [] { engine::World::Current().Quit(); }, term(kNoTerm), [] {});
  return true;
}

void CurrencyManager::RedrawHud() {
  CurrencyState& s = S();
  CityHUD* hud = CityHUD::Instance();
  // Read once, so all labels of this redraw are drawn the same way.
  const bool animate = s.shouldAnimate;
  // Takes the getter and not its value, because CountLabel reads the total again when the count
  // ends.
  const auto counter = [&](const engine::Ref<ButtonTemplate>& button, int64_t (*total)()) {
    if (!button || !button->ButtonText) return;
    const engine::Ref<engine::TextLabel>& label = button->ButtonText;
    if (!animate) {
      label->text = Plain(total());
      return;
    }
    // The count starts from what is shown: a label of "120" with 200 coins runs from 120 to 200.
    // Text that is no whole number starts from 0.
    const float from = static_cast<float>(ParseWhole<int64_t>(label->text).value_or(0));
    CountLabel(label, from, total, Plain);
  };
  if (hud) {
    counter(hud->Coins, &Coins);
    counter(hud->Tickets, &Tickets);
    if (hud->Energy && hud->Energy->ButtonText) {
      const engine::Ref<engine::TextLabel>& label = hud->Energy->ButtonText;
      if (animate) {
        // Unreadable text starts from the present energy, so the label does not run up from 0 as
        // the other two do.
        const float from = ShownEnergy(label->text).value_or(static_cast<float>(Energy()));
        CountLabel(label, from, &Energy, EnergyText);
      } else {
        label->text = EnergyText(Energy());
      }
    }
    // Energy 30 of 50 sets 0.6. A maximum below 1 shows an empty gauge and keeps 0 from being the
    // divisor.
    if (auto* gauge = hud->gameObject()->GetComponentInChildren<EnergyProgressCircle>()) {
      gauge->SetCapacity(
          s.maxEnergy < 1 ? 0.0f : static_cast<float>(s.energy) / static_cast<float>(s.maxEnergy));
    }
  }
  if (!s.backpackImageUrl.empty()) SetBackpack(s.backpackImageUrl);
  if (hud) {
    // The buttons redraw themselves on this message, so this method need not know what they show.
    for (const engine::Ref<engine::GameObject>& button : {hud->PassButton, hud->PiggyButton})
      if (button) button->SendMessage(CityHUD::kRefreshButtonMessage);
  }
  // Both flags go down even if there was no HUD, so the next redraw waits until shouldRefresh is
  // raised again.
  s.shouldRefresh = false;
  s.shouldAnimate = false;
}

// Runs in each frame that gets past the back key. hideMenu and showMenu return at once if nothing
// changes, so the HUD is told only on a change. Without a popup stack it stays as it is.
void CurrencyManager::UpdateMenuVisibility() {
  PopupsManager* stack = PopupsManager::Existing();
  if (!stack) return;
  if (AnyPopupOpen(*stack) || (hooks().quizShown && hooks().quizShown())) {
    hideMenu();
  } else {
    showMenu();
  }
}

void CurrencyManager::hideMenu() {
  // Guards against hiding the HUD again in each frame while a popup or the quiz is up.
  if (!menuShown) return;
  menuShown = false;
  Inactivate();
}

void CurrencyManager::showMenu() {
  if (menuShown) return;
  const CurrencyState& s = S();
  // The two hooks have opposite defaults: an unset cityReadyForHud means not ready, while an unset
  // timelineLoadingDone means nothing to wait for.
  const bool cityReady = hooks().cityReadyForHud && hooks().cityReadyForHud();
  if (s.pendingRobbed || s.pendingPopup || !cityReady ||
      (hooks().timelineLoadingDone && !hooks().timelineLoadingDone()))
    return;
  // Set only after all the conditions passed. An early return leaves it false, so the next frame
  // tries again until the pending popups are through and the city is ready.
  menuShown = true;
  Activate();
}

}  // namespace game
