/*
 * Turns the timeline's JSON into the structs the strip is built from, all or nothing. The list
 * parser hands the cities one by one to the city parser and gives up at the first that fails. The
 * reason goes through one optional string shared by both levels, so the caller sees the innermost
 * cause.
 */
#include "game/travel/TimelineModel.h"

namespace game {
namespace {

void Say(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// An integer flag: absent is 0; present, it must be 0 or 1.
bool ReadFlag(const Json& json, const char* key, bool& out, std::string* why) {
  const Json* v = JsonReader::Find(json, key);
  if (!v) {
    out = false;
    return true;
  }
  const std::optional<int64_t> n = JsonReader::ToLong(*v);
  // The float test stands beside the range test so that 1.0 is refused although it equals 1. On a
  // refusal the output keeps its old value and the reason names the key.
  if (!n || (*n != 0 && *n != 1) || v->is_number_float()) {
    Say(why, std::string("\"") + key + "\" is not 0 or 1");
    return false;
  }
  out = *n == 1;
  return true;
}

}  // namespace

std::optional<TimelineLocationModel> TimelineLocationModel::Parse(const Json& json,
                                                                  std::string* why) {
  if (!json.is_object()) {
    Say(why, "a city is not an object");
    return std::nullopt;
  }
  TimelineLocationModel l;
  l.Id = JsonReader::Long(json, "id");
  l.Name = JsonReader::String(json, "name");
  l.StarsRequired = JsonReader::Int(json, "stars_required");
  if (const Json* stars = JsonReader::Find(json, "stars")) {
    const std::optional<int64_t> n = JsonReader::ToLong(*stars);
    // A missing count keeps the default 0, but one that is present must convert and fit: 5 is
    // kept, while 6 or -1 drops the city and with it the whole timeline.
    if (!n || *n < 0 || *n > kMaxStars) {
      Say(why, "\"stars\" is not 0 to 5");
      return std::nullopt;
    }
    l.Stars = static_cast<int32_t>(*n);
  }
  const std::pair<const char*, bool*> flags[] = {
      {"visited", &l.Visited},
      {"current", &l.Current},
      {"souvenir_1", &l.Souvenir1},
      {"souvenir_2", &l.Souvenir2},
      {"souvenir_3", &l.Souvenir3},
      {"pickup_completed", &l.QuestPickupCompleted},
      {"dropoff_completed", &l.QuestDropoffCompleted},
  };
  for (const auto& [key, out] : flags)
    if (!ReadFlag(json, key, *out, why)) return std::nullopt;
  l.Souvenir1ImageUrl = JsonReader::String(json, "souvenir_1_image_url");
  l.Souvenir2ImageUrl = JsonReader::String(json, "souvenir_2_image_url");
  l.Souvenir3ImageUrl = JsonReader::String(json, "souvenir_3_image_url");
  l.QuestPickupImageUrl = JsonReader::String(json, "pickup_image_url");
  l.QuestDropoffImageUrl = JsonReader::String(json, "dropoff_image_url");
  return l;
}

std::optional<TimelineModel> TimelineModel::Parse(const Json& json, std::string* why) {
  if (!json.is_object()) {
    Say(why, "its data is not an object");
    return std::nullopt;
  }
  const Json* locations = JsonReader::Find(json, "locations");
  // An empty list passes and gives a timeline with no cities; a missing one is refused.
  if (!locations || !locations->is_array()) {
    Say(why, "its data has no list of locations");
    return std::nullopt;
  }
  TimelineModel m;
  m.Stars = JsonReader::Long(json, "stars");
  m.LocationId = JsonReader::Long(json, "location_id");
  m.Locations.reserve(locations->size());
  for (const Json& city : *locations) {
    auto l = TimelineLocationModel::Parse(city, why);
    if (!l) return std::nullopt;
    m.Locations.push_back(std::move(*l));
  }
  return m;
}

}  // namespace game
