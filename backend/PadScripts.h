#pragma once
// The Pad's scripts: a city's stars, extra tasks and sights as the caller's
// own counters fill them, and the claims that pay them out.
//
// Every call names a registered device; an unknown one is refused with
// AccountScripts::kCodeUnknownUser (kCodeNotRegistered before he has
// registered) and bad fields with kCodeBadFields before anything is read.
//
// "get_pad.php" ("location_id" optional: a city, his current one when
// missing; "include_characters" is not read) answers "data" {"location",
// "news", "invites", "quest_characters"}: the city's name, whether he has
// been there, and only then his counters and claim flags, its star goals,
// the extra tasks with his counts, and its sights.
//
// "claim_location_star.php" ("s": star 1..5, "c": a city he has been in)
// claims a star his counters completed and he has not claimed, once:
// kCodeNotAllowed otherwise. He gets kStarTickets tickets ("data") and one
// star; "unlocked_location" {"id", "name", "stars_required"} beside "data"
// names a city the new star opened.
//
// "start_location_extra_stars.php" ("c"; "price" decides nothing) starts
// the city's first group of extra tasks once all five stars there are
// claimed, once: kCodeNotAllowed otherwise.
//
// "claim_location_extra_star.php" ("s": the task, "c": its city) pays a
// completed task of his started current group its own coins and tickets,
// once: kCodeNotAllowed otherwise. "data" is 1 when it finished the group,
// and the next group is then current and started; else 0. A task counts
// what he did since its group started, not the city's running total.
//
// "get_pad_locations.php" lists the cities: "id", "name", "stars" (his
// claimed stars there) and "visited".
//
// "claim_location_souvenir.php" ("s": the sight's order 1..3, "c": its
// city) pays a sight he completed whose earlier sights he claimed, once:
// kCodeNotAllowed otherwise. "data" is kSouvenirTickets tickets.
//
// "like_news.php" / "unlike_news.php" ("n": a news item) like an existing
// item once, or take his like back; kCodeNotAllowed for no such item.
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class PadScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kPadScript = "get_pad.php";
  static constexpr const char* kClaimStarScript = "claim_location_star.php";
  static constexpr const char* kClaimExtraStarScript = "claim_location_extra_star.php";
  static constexpr const char* kStartExtraStarsScript = "start_location_extra_stars.php";
  static constexpr const char* kExtraStarsFile = "pad_extra_stars.json";
  static constexpr const char* kLocationsScript = "get_pad_locations.php";
  static constexpr const char* kClaimSouvenirScript = "claim_location_souvenir.php";
  static constexpr const char* kLikeNewsScript = "like_news.php";
  static constexpr const char* kUnlikeNewsScript = "unlike_news.php";
  static constexpr const char* kNewsFile = "pad_news.json";

  static constexpr std::int64_t kStarTickets = 5;
  static constexpr int kStarsPerCity = 5;
  static constexpr std::int64_t kMaxExtraStarId = 1000000000;
  static constexpr std::int64_t kSouvenirTickets = 3;
  static constexpr std::int64_t kMaxNewsId = 1000000000;
  // The news the Pad lists, newest first.
  static constexpr int kNewsShown = 50;

  // Throws std::runtime_error on an unreadable seed file.
  PadScripts(Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  static std::vector<std::pair<std::string, Handler>> Handlers(
      Database& db, AccountScripts& accounts, const std::filesystem::path& seedDir);

  // His progress in a city as the star goals count it, by counter name:
  // the stored counters and claim flags with a "souvenir_"n flag for each
  // sight he completed there.
  using Counters = std::map<std::string, std::int64_t>;
  static Counters CityProgress(Database& db, std::int64_t account, std::int64_t city);
  // What a star goal of that type has counted in that progress; "CUSTOM"
  // counts the flag of its own number (star 1..5).
  static std::int64_t StarCount(const Counters& progress, const std::string& type,
                                std::int64_t star);
  // The city's star goals as the Pad and the passport list them: "id",
  // "location_id", "star", "name", "description", "star_type",
  // "star_value", by star.
  static nlohmann::ordered_json StarGoals(Database& db, std::int64_t city);

  Reply Pad(const ScriptCall& call);
  Reply ClaimStar(const ScriptCall& call);
  Reply ClaimExtraStar(const ScriptCall& call);
  Reply StartExtraStars(const ScriptCall& call);
  Reply Locations(const ScriptCall& call);
  Reply ClaimSouvenir(const ScriptCall& call);
  Reply LikeNews(const ScriptCall& call);
  Reply UnlikeNews(const ScriptCall& call);

 private:
  Reply Like(const ScriptCall& call, bool like);

  Database& db_;
  AccountScripts& accounts_;
};

}  // namespace backend
