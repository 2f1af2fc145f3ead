#pragma once
// The passport as "get_passport.php" answers it: the cities, each kept whole
// for its page with the few fields the book sorts by, and the player whose
// passport it is. A reply the book cannot use is none, with a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/JsonReader.h"

namespace game {

class PassportLocation {
 public:
  // The location object itself, shared by the record's copies; the page
  // reads the rest from it.
  std::shared_ptr<const Json> json;
  int64_t Id = 0;
  std::string Name;
  bool Visited = false;
  int64_t StarsRequired = 0;
  bool ComingSoon = false;

  // None when "visited" or "coming_soon" is missing or no whole number.
  static std::optional<PassportLocation> Parse(const Json& json);
};

struct PassportReply {
  std::vector<PassportLocation> Locations;
  // The user object (the friend's in friend view).
  std::shared_ptr<const Json> User;
  int64_t LocationId = 0;
};

class PassportData {
 public:
  static constexpr const char* kScript = "get_passport.php";
  static constexpr const char* kFriendField = "f";

  // Posts the request: with "f" only for a friend's passport.
  static void Get(const std::string& friendId,
                  std::function<void(std::optional<PassportReply>)> callback);
  // Reads a reply; none when there is none, or, told as an unusable reply,
  // when it lacks "data", "locations", the user object or its
  // "location_id", or holds a location that cannot be parsed.
  static std::optional<PassportReply> Read(const std::optional<Json>& reply);

  // A value that must be a whole number (a number or numeric text).
  static std::optional<int64_t> Strict(const Json& obj, std::string_view key);
};

}  // namespace game
