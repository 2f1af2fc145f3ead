/*
 * Posts the passport request and turns the answer into typed records, all or nothing: one missing
 * part or one bad city makes the whole reply none. Get sends the request and hands the answer to
 * Read, which checks the outer objects before it parses each city. Fields that steer the book go
 * through a strict reader, the rest through the ordinary one.
 */
#include "game/passport/PassportData.h"

#include <utility>

#include "game/net/WwwManager.h"

namespace game {
namespace {

// A reply that came but lacks what the book needs: a line naming the
// script and why, and the script-error popup.
std::optional<PassportReply> Unusable(const std::string& why) {
  // Reports and returns none in one step, so each check in Read can end with a single return.
  WwwManager::ReportUnusableReply(PassportData::kScript, why);
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> PassportData::Strict(const Json& obj, std::string_view key) {
  const Json* v = JsonReader::Find(obj, key);
  // A JSON true is refused, not taken for 1.
  if (!v || v->is_boolean()) return std::nullopt;
  return JsonReader::ToLong(*v);
}

std::optional<PassportLocation> PassportLocation::Parse(const Json& json) {
  const auto visited = PassportData::Strict(json, "visited");
  const auto comingSoon = PassportData::Strict(json, "coming_soon");
  if (!json.is_object() || !visited || !comingSoon) return std::nullopt;
  PassportLocation l;
  l.json = std::make_shared<const Json>(json);
  l.Id = JsonReader::Long(json, "id");
  l.Name = JsonReader::String(json, "name");
  // Only 1 means visited: a 2 parses without error but leaves the flag false. The coming-soon flag
  // follows the same rule.
  l.Visited = *visited == 1;
  l.StarsRequired = JsonReader::Long(json, "stars_required");
  l.ComingSoon = *comingSoon == 1;
  return l;
}

std::optional<PassportReply> PassportData::Read(const std::optional<Json>& reply) {
  // No reply: the request client has told the player already.
  if (!reply) return std::nullopt;
  const Json* data = JsonReader::Object(*reply, "data");
  if (!data || !data->is_object()) return Unusable("no \"data\" object");
  const Json* locations = JsonReader::Array(*data, "locations");
  if (!locations || !locations->is_array()) return Unusable("no \"locations\" list");
  const Json* user = JsonReader::Object(*data, "user");
  if (!user || !user->is_object()) return Unusable("no \"user\" object");
  const auto locationId = Strict(*user, "location_id");
  if (!locationId) return Unusable("no \"location_id\" in \"user\"");
  PassportReply out;
  out.User = std::make_shared<const Json>(*user);
  out.LocationId = *locationId;
  // An empty list passes and gives a reply without cities.
  for (const Json& entry : *locations) {
    auto parsed = PassportLocation::Parse(entry);
    if (!parsed) return Unusable("a location without a whole \"visited\" or \"coming_soon\"");
    out.Locations.push_back(std::move(*parsed));
  }
  return out;
}

void PassportData::Get(const std::string& friendId,
                       std::function<void(std::optional<PassportReply>)> callback) {
  FormFields fields;
  if (!friendId.empty()) fields.Set(kFriendField, friendId);
  WwwManager::DoPostJson(WwwManager::API_URL() + kScript, std::move(fields),
                         [callback = std::move(callback)](const std::optional<Json>& reply) {
                           // Runs for failures too, with no value, so the caller can always end
                           // its waiting state.
                           if (callback) callback(Read(reply));
                         });
}

}  // namespace game
