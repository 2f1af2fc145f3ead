/*
 * Turns one JSON object into a KelmCPECampaign and builds the address to open for it. FromJson
 * runs one typed reader per member and gives back a campaign only when each of them succeeded, so
 * a half-read campaign does not reach the caller. TrackingAddress later fills the two marks of the
 * link from the user id and the campaign's own Id.
 */
#include "game/services/KelmCPECampaign.h"

#include <limits>

namespace game {
namespace {

// The search goes on behind the inserted value, so a value that contains the mark is not replaced
// again. The mark must not be empty, since an empty one is found at every position.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
  for (size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
}

// Each reader leaves the field as it is when the member is absent or null
// and fails on a value of another type.
bool ReadLong(const Json& object, const char* key, int64_t& field) {
  const Json* value = JsonReader::Find(object, key);
  if (!value || value->is_null()) return true;
  // Booleans and containers are refused before ToLong is asked, so true does not count as a
  // number.
  if (value->is_boolean() || value->is_object() || value->is_array()) return false;
  const std::optional<int64_t> number = JsonReader::ToLong(*value);
  if (!number) return false;
  field = *number;
  return true;
}

bool ReadInt(const Json& object, const char* key, int32_t& field) {
  // Starts from the current field, so an absent member passes the range check and writes the same
  // value back. 2147483648 gets through ReadLong but fails the check below instead of wrapping to
  // a negative number.
  int64_t wide = field;
  if (!ReadLong(object, key, wide)) return false;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
    return false;
  field = static_cast<int32_t>(wide);
  return true;
}

bool ReadText(const Json& object, const char* key, std::string& field) {
  const Json* value = JsonReader::Find(object, key);
  if (!value || value->is_null()) return true;
  if (!value->is_string()) return false;
  field = value->get<std::string>();
  return true;
}

bool ReadFlag(const Json& object, const char* key, bool& field) {
  const Json* value = JsonReader::Find(object, key);
  if (!value || value->is_null()) return true;
  const std::optional<bool> flag = JsonReader::ToFlag(*value);
  if (!flag) return false;
  field = *flag;
  return true;
}

}  // namespace

std::optional<KelmCPECampaign> KelmCPECampaign::FromJson(const Json& object, std::string* why) {
  auto fail = [why](const std::string& reason) -> std::optional<KelmCPECampaign> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!object.is_object()) return fail("a campaign is not an object");
  KelmCPECampaign c;
  // The braces run the readers from top to bottom, all of them before the first check. With both
  // "id" and "priority" unreadable, the loop reports "id".
  const struct {
    const char* key;
    bool ok;
  } members[] = {
      {"id", ReadLong(object, "id", c.Id)},
      {"install_id", ReadLong(object, "install_id", c.InstallId)},
      {"priority", ReadInt(object, "priority", c.Priority)},
      {"game_name", ReadText(object, "game_name", c.GameName)},
      {"game_icon_url", ReadText(object, "game_icon_url", c.GameIconUrl)},
      {"tracking_link", ReadText(object, "tracking_link", c.TrackingLink)},
      {"conversion_event", ReadText(object, "conversion_event", c.ConversionEvent)},
      {"completion_type", ReadText(object, "completion_type", c.CompletionType)},
      {"completion_value", ReadLong(object, "completion_value", c.CompletionValue)},
      {"reward_type", ReadText(object, "reward_type", c.RewardType)},
      {"reward_amount", ReadLong(object, "reward_amount", c.RewardAmount)},
      {"installed", ReadFlag(object, "installed", c.Installed)},
      {"completed", ReadFlag(object, "completed", c.Completed)},
      {"claimed", ReadFlag(object, "claimed", c.Claimed)},
  };
  for (const auto& member : members)
    if (!member.ok) return fail(std::string("the member \"") + member.key + "\" is unreadable");
  // An empty object gets here too and gives a campaign with Id 0 and empty texts.
  return c;
}

std::string KelmCPECampaign::TrackingAddress(const std::string& userId) const {
  // Works on a copy, so the stored link keeps its marks.
  std::string link = TrackingLink;
  ReplaceAll(link, kPlayerIdMark, userId);
  ReplaceAll(link, kCampaignIdMark, std::to_string(Id));
  return link;
}

}  // namespace game
