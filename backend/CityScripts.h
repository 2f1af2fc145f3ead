#pragma once
// The city scripts: the city data a city scene starts from, its street
// question set, and the player's friends who play, for its walking people.
//
// Every call names the device in "uid" (its session proven before the
// script runs); an unknown device is refused with
// AccountScripts::kCodeUnknownUser and bad fields with kCodeBadFields,
// before anything is read. A city other than the player's current one is
// refused with kCodeNotAllowed: a player sees only the city he is in (the
// start city until he has registered).
//
// "get_city_data.php" ("c": city id, "tbe": "1" or "0") answers in "data",
// in this order: "user_id", "stars", "currency" (the currency object,
// with the refill countdown when "tbe" is "1"), "weather",
// "weather_item", "weather_energy_factor", "quest", "sights", "tickets"
// (his unused travel ticket, or null), "jobs" (his held jobs there),
// "location", "app_versions", "segments", "events" (the live city event,
// or null), "app_settings", "month_rewards_avaliable" and "chest".
//
// "get_location_questions.php" ("i": city id, "lt": "0" or the "sql_now"
// of an earlier answer) answers the city's street questions changed since
// then as "data" {question id: weight 1 to 4}, and "sql_now" beside it.
//
// "get_city_facebook_friends.php" ("f": social-network ids joined by ",",
// at most kMaxFriendIds; "i": city id) answers "data", a list of
// {"facebook_id", "name"} for the ids he sent that belong to players
// linked to the network, himself left out. He must be linked himself.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class CityScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kCityDataScript = "get_city_data.php";
  static constexpr const char* kLocationQuestionsScript = "get_location_questions.php";
  static constexpr const char* kCityFriendsScript = "get_city_facebook_friends.php";
  static constexpr const char* kSeedFile = "street_questions.json";

  static constexpr std::int64_t kMaxCityId = 1000000;
  static constexpr std::size_t kMaxFriendIds = kMaxSocialIds;
  static constexpr std::size_t kMaxFriendIdBytes = kMaxSocialIdBytes;
  static constexpr std::int64_t kMinWeight = 1;
  static constexpr std::int64_t kMaxWeight = 4;
  // What the city data offers every player for now.
  static constexpr const char* kAppVersion = "1.0.0";
  static constexpr std::int64_t kQuizTicketPrices[] = {1, 2, 3};

  // Creates the street-question table and, when it is empty, loads the
  // seed file of seed_dir (a missing file leaves no questions). Throws
  // std::runtime_error on an unreadable seed file.
  CityScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seed_dir);
  // The same with the seed folder of this source tree.
  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  Reply CityData(const ScriptCall& call);
  Reply LocationQuestions(const ScriptCall& call);
  Reply CityFriends(const ScriptCall& call);

  // "sql_now" as the question script writes it: "YYYY-MM-DD HH:MM:SS" UTC;
  // ParseSqlTime reads it back (none for other text).
  static std::string SqlTime(std::int64_t unixSeconds);
  static std::optional<std::int64_t> ParseSqlTime(const std::string& text);

 private:
  void LoadSeedFile(const std::filesystem::path& file);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
