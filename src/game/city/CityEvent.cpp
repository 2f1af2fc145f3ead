/*
 * Fetches a city event, turns the reply into a record and picks the mission the player should do
 * next. Both Get forms go through Fetch, which posts the request, checks the success flag and
 * hands "data" to FromJson; that in turn reads missions and packages one by one. Reading is all or
 * nothing: a helper that meets an unusable value writes its reason to "why", and the whole event
 * is dropped. Remaining seconds become end times on the device clock as they are read. The play
 * state is separate from the records and is shared by whoever uses the static accessors.
 */
#include "game/city/CityEvent.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kIdField = "i";
constexpr const char* kSuccessKey = "success";
constexpr const char* kDataKey = "data";

// Kept in the current engine world and handed out by reference, so a write through one of the
// static accessors is what the next reader sees.
struct PlayState {
  bool playing = false;
  int64_t rewardId = 0;
  int64_t eventId = 0;
  std::string iconUrl;
};
PlayState& Play() { return engine::World::Current().State<PlayState>(); }

// Treats a null value like a missing key, so the helpers built on it need no null case of their
// own.
const Json* Present(const Json& obj, const char* key) {
  const Json* v = JsonReader::Find(obj, key);
  return v && !v->is_null() ? v : nullptr;
}

std::optional<std::string> OptionalText(const Json& obj, const char* key) {
  const Json* v = Present(obj, key);
  return v ? JsonReader::ToString(*v) : std::nullopt;
}

// A whole number that must be there and readable; none (with why) else.
std::optional<int64_t> Required(const Json& obj, const char* key, std::string* why) {
  const Json* v = Present(obj, key);
  const auto n = v ? JsonReader::ToLong(*v) : std::nullopt;
  if (!n && why) *why = std::string("no whole number in \"") + key + "\"";
  return n;
}

// A whole number that may be left out; a value that is there must read.
bool Optional(const Json& obj, const char* key, int64_t& into, std::string* why) {
  const Json* v = Present(obj, key);
  if (!v) return true;
  const auto n = JsonReader::ToLong(*v);
  if (!n) {
    if (why) *why = std::string("no whole number in \"") + key + "\"";
    return false;
  }
  // Reached only with a readable number; when the key is absent, "into" keeps the caller's
  // default.
  into = *n;
  return true;
}

// A list key: absent or null leaves none; anything else must be a list.
bool List(const Json& obj, const char* key, const Json*& into, std::string* why) {
  // True with a null "into" means there is no list, so callers test both. After false, "into" may
  // point at a value that is no list and must not be walked.
  into = Present(obj, key);
  if (!into || into->is_array()) return true;
  if (why) *why = std::string("\"") + key + "\" is no list";
  return false;
}

// Turns a remaining time into a moment that can be compared with the clock later: 90 seconds read
// at 12:00:00 give 12:01:30. A negative count gives a moment already past.
DateTime InSeconds(int64_t seconds) {
  return DateTime::Now() + TimeSpan(seconds * TimeSpan::TicksPerSecond);
}

std::shared_ptr<CityEventReward> ReadMission(const Json& m, int64_t order, std::string* why) {
  if (!m.is_object()) {
    if (why) *why = "a mission is no object";
    return nullptr;
  }
  auto r = std::make_shared<CityEventReward>();
  r->Order = order;
  r->Id = JsonReader::Long(m, "id");
  r->MinResult = JsonReader::Long(m, "min_result");
  r->SortOrder = JsonReader::Long(m, "sort_order");
  r->RewardValue = JsonReader::Long(m, "reward_value");
  r->ResultType = JsonReader::String(m, "result_type");
  r->ResultScene = JsonReader::String(m, "result_scene");
  r->MissionText = JsonReader::String(m, "mission_text");
  r->DescriptionText = JsonReader::String(m, "description_text");
  r->RewardType = JsonReader::String(m, "reward_type");
  r->ResultSceneSalaryPerItem = JsonReader::Long(m, "salary_per_item");
  r->UserResult = JsonReader::Long(m, "result");
  r->ImageUrl = OptionalText(m, "image_url");
  int64_t started = 0, claimed = 0;
  // Only these four fields can reject a mission that is an object. The wait must be present; the
  // job id and the two flags may be missing but not unreadable. The checks stop at the first
  // failure, so "why" names that one.
  const auto wait = Required(m, "seconds_left_until_play", why);
  if (!wait || !Optional(m, "result_scene_job_id", r->ResultSceneJobId, why) ||
      !Optional(m, "started", started, why) || !Optional(m, "claimed", claimed, why))
    return nullptr;
  r->SecondsLeftUntilPlay = *wait;
  r->DateTimeEnds = InSeconds(*wait);
  // Only exactly 1 sets a flag; 0, a missing key or another number leaves it false.
  r->Started = started == 1;
  r->Claimed = claimed == 1;
  // The day's midnight as the backend writes it, read as a local date.
  if (const Json* day = Present(m, "avaliable_date"))
    if (const auto unix = JsonReader::ToLong(*day))
      r->AvaliableDate = DateTime(DateTime::UnixEpochTicks + *unix * TimeSpan::TicksPerSecond,
                                  DateTimeKind::Local);
  return r;
}

std::optional<CityEventPackage> ReadPackage(const Json& p, std::string* why) {
  const Json* items = nullptr;
  if (!p.is_object() || !List(p, "reward", items, why)) {
    // List has already written its own reason when the package is an object, so that one is not
    // overwritten.
    if (why && !p.is_object()) *why = "a package is no object";
    return std::nullopt;
  }
  CityEventPackage package;
  package.Id = JsonReader::Long(p, "id");
  package.Order = JsonReader::Long(p, "sort_order");
  package.RequiredRewards = JsonReader::Long(p, "required_rewards");
  // A package without a list is still valid; its RewardItems stay empty.
  if (!items) return package;
  for (const Json& item : *items) {
    // An item of an unknown kind is skipped and the rest of the package is kept, unlike a bad
    // mission, which rejects the event.
    const std::string kind = JsonReader::String(item, "item_type");
    CityEventPackageItem read;
    if (kind == CityEventReward::kCoinsReward)
      read.ItemType = ReceivedItemType::COINS;
    else if (kind == CityEventReward::kTicketsReward)
      read.ItemType = ReceivedItemType::TICKETS;
    else if (kind == CityEventReward::kItemReward)
      read.ItemType = ReceivedItemType::ITEM;
    else
      continue;
    read.Value = JsonReader::Long(item, "value");
    package.RewardItems.push_back(read);
  }
  return package;
}

void Fetch(std::optional<int64_t> id, CityEvent::Callback callback) {
  FormFields fields;
  if (id) fields.Set(kIdField, std::to_string(*id));
  WwwManager::DoPostJson(WwwManager::API_URL() + CityEvent::kGetEventScript, std::move(fields),
                         [callback = std::move(callback)](const std::optional<Json>& json) {
                           // A refusal carries "success" false; it is no event.
                           const bool ok = json && JsonReader::Bool(*json, kSuccessKey);
                           const Json* data = ok ? JsonReader::Find(*json, kDataKey) : nullptr;
                           std::optional<CityEvent> event;
                           // Stands as the reason when FromJson is not reached, as after a refusal
                           // or without a "data" object; a failing FromJson replaces it.
                           std::string why = "no event in the reply";
                           if (data && data->is_object()) event = CityEvent::FromJson(*data, &why);
                           // None came with its popup already; an object that is no event is
                           // told here, or the page would just not open.
                           if (json && !event) {
                             engine::Debug::LogWarning(CityEvent::kUnusableLog + why);
                             WwwManager::ReportUnusableReply(CityEvent::kGetEventScript, why);
                           }
                           // Called with none on failure too, so a waiting screen hears back
                           // either way. The event is local to this reply, so a receiver that
                           // wants to keep it has to copy it.
                           if (callback) callback(event);
                         });
}

}  // namespace

bool& CityEvent::IsPlayingEvent() { return Play().playing; }
int64_t& CityEvent::IsPlayingRewardId() { return Play().rewardId; }
int64_t& CityEvent::CurrentEventId() { return Play().eventId; }
std::string& CityEvent::EventImageIconUrl() { return Play().iconUrl; }

std::optional<CityEvent> CityEvent::FromJson(const Json& data, std::string* why) {
  CityEvent event;
  event.Id = JsonReader::Long(data, "id");
  event.Name = JsonReader::String(data, "name");
  event.Name2 = OptionalText(data, "name2");
  event.Description = JsonReader::String(data, "description");
  event.IconImageUrl = JsonReader::String(data, "icon_image_url");
  event.EventImageUrl = OptionalText(data, "event_image_url");
  // The scale matters only with an image: without one even an unreadable scale is ignored and the
  // factor stays 1.
  if (event.EventImageUrl) {
    if (const Json* scale = Present(data, "event_image_scale_factor")) {
      const auto f = JsonReader::ToDouble(*scale);
      if (!f) {
        if (why) *why = "no number in \"event_image_scale_factor\"";
        return std::nullopt;
      }
      event.EventImageScaleFactor = static_cast<float>(*f);
    }
  }
  event.CustomIconImageUrl = OptionalText(data, "custom_event_icon_url");
  event.EventBundle = JsonReader::String(data, "event_bundle");
  event.EventBundleObjectName = JsonReader::String(data, "event_bundle_object_name");
  const auto calendar = Required(data, "calendar_event", why);
  // Skipped once the calendar flag has failed, so that the first reason is the one reported.
  const auto secondsLeft = calendar ? Required(data, "seconds_left", why) : std::nullopt;
  const Json* rewards = nullptr;
  const Json* packages = nullptr;
  if (!calendar || !secondsLeft || !List(data, "rewards", rewards, why) ||
      !List(data, "special_rewards", packages, why))
    return std::nullopt;
  event.IsCalendarEvent = *calendar == 1;
  event.DateTimeEnds = InSeconds(*secondsLeft);
  if (rewards) {
    // Created before the loop so that an empty list in the reply stays distinct from no list at
    // all.
    event.EventRewards.emplace();
    int64_t order = 0;
    for (const Json& m : *rewards) {
      // Numbers are given before the calendar sort and follow the reply: if it lists the 3rd and
      // then the 1st, they get Order 1 and 2, and the sorted list runs 2, 1.
      auto mission = ReadMission(m, ++order, why);
      if (!mission) return std::nullopt;
      event.AddEventReward(std::move(mission));
    }
    // Days in order; one day's missions keep the reply's order.
    if (event.IsCalendarEvent)
      std::stable_sort(
          event.EventRewards->begin(), event.EventRewards->end(),
          [](const auto& a, const auto& b) { return a->AvaliableDate < b->AvaliableDate; });
  }
  if (packages) {
    event.EventPackages.emplace();
    for (const Json& p : *packages) {
      auto package = ReadPackage(p, why);
      if (!package) return std::nullopt;
      event.AddEventPackage(std::move(*package));
    }
  }
  return event;
}

// Creates the list on first use, so a record built by hand can take missions without preparing it.
void CityEvent::AddEventReward(std::shared_ptr<CityEventReward> reward) {
  if (!EventRewards) EventRewards.emplace();
  EventRewards->push_back(std::move(reward));
}

void CityEvent::AddEventPackage(CityEventPackage package) {
  if (!EventPackages) EventPackages.emplace();
  EventPackages->push_back(std::move(package));
}

// Takes the first match in list order, so a calendar event depends on the sort done in FromJson.
// The pointer is owned by the record's shared mission and must not outlive it.
CityEventReward* CityEvent::GetNextUnclaimedReward() const {
  if (!EventRewards) return nullptr;
  const DateTime today = DateTime::Now().Date();
  for (const auto& m : *EventRewards) {
    if (!m || m->Claimed) continue;
    if (!IsCalendarEvent) return m.get();
    // Compares whole dates, so a mission's day must be stored as midnight to match. If today is
    // the 5th, an unclaimed 3rd with 10 of 20 is passed over, while an unclaimed 4th with 20 of 20
    // is returned before today's mission.
    if (m->AvaliableDate == today) return m.get();
    // An earlier day counts only when it was completed and waits for its
    // claim; a missed day is lost.
    if (m->AvaliableDate < today && m->Reached()) return m.get();
  }
  return nullptr;
}

float CityEvent::GetNextUnclaimedRewardProgress() const {
  const CityEventReward* m = GetNextUnclaimedReward();
  // A mission without any result yet also gives 0, so 0 alone does not mean that no mission is
  // left.
  return m ? m->Progress() : 0.0f;
}

bool CityEvent::Ended() const { return DateTimeEnds <= DateTime::Now(); }

void CityEvent::Get(int64_t id, Callback callback) { Fetch(id, std::move(callback)); }
void CityEvent::Get(Callback callback) { Fetch(std::nullopt, std::move(callback)); }

}  // namespace game
