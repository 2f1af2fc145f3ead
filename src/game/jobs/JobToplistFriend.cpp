/*
 * Turns a backend reply into toplist rows and holds the one list that the toplists share. Parse
 * gives its callers either every row or none; ranking is left to SortByEarned and to the drawing
 * code, which writes Position.
 */
#include "game/jobs/JobToplistFriend.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/World.h"
#include "game/common/JsonReader.h"
#include "platform/SocialNetwork.h"

namespace game {
namespace {

struct ToplistCache {
  std::optional<std::vector<JobToplistFriend>> list;
};

// An integer as its text reads: a number with no fraction or numeric text.
std::optional<int64_t> Integer(const Json& value) {
  // Accepts 3, 3.0, "12" and "-4"; rejects 3.5, "+4", "-", empty text, booleans and null.
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Out of range (or not a number) is no integer either.
    if (!(d > -9.0e18 && d < 9.0e18)) return std::nullopt;
    // The range test has to come first, because casting a double that int64_t cannot hold is
    // undefined.
    if (d != static_cast<double>(static_cast<int64_t>(d))) return std::nullopt;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() ||
        text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0) != std::string::npos ||
        text == "-")
      return std::nullopt;
  }
  if (!value.is_number() && !value.is_string()) return std::nullopt;
  return JsonReader::ToLong(value);
}

// Keeps a large amount from wrapping: 3000000000 becomes 2147483647.
int Clamped(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

std::optional<std::vector<JobToplistFriend>> JobToplistFriends::Parse(std::string_view reply) {
  const auto root = JsonReader::ParseObject(reply);
  const Json* data = root ? JsonReader::Find(*root, "data") : nullptr;
  if (!data || !data->is_array()) {
    engine::Debug::LogWarning(std::string(kUnusableReplyLog) + "no list under \"data\"");
    return std::nullopt;
  }
  std::vector<JobToplistFriend> rows;
  rows.reserve(data->size());
  for (const Json& entry : *data) {
    const Json* diploma = JsonReader::Find(entry, "has_received_diploma");
    const auto received = diploma ? Integer(*diploma) : std::nullopt;
    // One bad row rejects the whole reply, whereas a missing or non-integer "earned" just counts
    // as 0.
    if (!received) {
      engine::Debug::LogWarning(std::string(kUnusableReplyLog) +
                                "a row's \"has_received_diploma\" is no integer");
      return std::nullopt;
    }
    JobToplistFriend f;
    f.FacebookId = JsonReader::String(entry, "facebook_id");
    f.Name = JsonReader::String(entry, "name");
    const Json* earned = JsonReader::Find(entry, "earned");
    f.Earned = Clamped((earned ? Integer(*earned) : std::nullopt).value_or(0));
    f.ReceivedDiploma = *received == 1;
    rows.push_back(std::move(f));
  }
  return rows;
}

std::string JobToplistFriends::JoinIds(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) {
    // The ids "12" and "34" give "12,34"; no ids give empty text.
    if (!joined.empty()) joined += ',';
    joined += id;
  }
  return joined;
}

std::optional<std::string> JobToplistFriends::CurrentUserId() {
  const auto token = platform::SocialNetwork::Current().CurrentAccessToken();
  if (!token || token->userId.empty()) return std::nullopt;
  return token->userId;
}

void JobToplistFriends::SortByEarned(std::vector<JobToplistFriend>& list) {
  // Because equals keep their order, a player who rises from 100 to 200 stays below a friend
  // already above with 200.
  std::stable_sort(
      list.begin(), list.end(),
      [](const JobToplistFriend& a, const JobToplistFriend& b) { return a.Earned > b.Earned; });
}

// The reference is to the stored list itself: assigning or resetting it changes what each toplist
// finds.
std::optional<std::vector<JobToplistFriend>>& JobToplistFriends::Cached() {
  return engine::World::Current().State<ToplistCache>().list;
}

}  // namespace game
