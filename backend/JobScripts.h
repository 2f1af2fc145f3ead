#pragma once
// The game's job scripts: the player's held jobs in a city, a city's job
// listing, today's job of a wheel category, a category's jobs, and the
// weather of the player's game day.
//
// Every call names the device in "uid" (proved by its session); an unknown
// device is refused with AccountScripts::kCodeUnknownUser, an account that
// has not registered with kCodeNotRegistered, and bad fields with
// kCodeBadFields. Refusals write nothing.
//
//   "get_user_jobs.php"       "c" city -> "data" {"jobs": held-job list}
//   "get_jobs_for_city.php"   "c" city, "nk" optional paper key ->
//                             "location_name", "call_again_price",
//                             "new_paper_price" and "data" (the listing)
//   "get_job_in_category.php" "c" category -> "data" today's job, the same
//                             all game day; code kCodeNoJob when the
//                             player's city has none in the category
//   "get_jobs.php"            "c" category -> "data" the category's jobs
//                             in the player's city
//   "get_weather.php"         "c" city, "weather" -> "weather",
//                             "weather_item", "weather_energy_factor"
//                             beside the envelope and in "data"
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "backend/AccountScripts.h"
#include "backend/Database.h"
#include "backend/Reply.h"
#include "backend/ScriptCall.h"

namespace backend {

class JobScripts {
 public:
  using Handler = AccountScripts::Handler;

  static constexpr const char* kUserJobsScript = "get_user_jobs.php";
  static constexpr const char* kJobsForCityScript = "get_jobs_for_city.php";
  static constexpr const char* kJobInCategoryScript = "get_job_in_category.php";
  static constexpr const char* kJobsScript = "get_jobs.php";
  static constexpr const char* kWeatherScript = "get_weather.php";

  static constexpr int kCodeNoJob = 1;  // no job of the category in the player's city

  static constexpr std::int64_t kMaxId = 1000000000;
  static constexpr std::int64_t kMaxNewspaperKey = 1000000;
  static constexpr std::int64_t kMaxWeatherMode = 9;
  // Prices of the older listing, in tickets.
  static constexpr std::int64_t kCallAgainPrice = 2;
  static constexpr std::int64_t kNewPaperPrice = 5;
  // The weather shows from this game day on; every earlier day is cloudy.
  static constexpr std::int64_t kFirstWeatherDay = 15;

  JobScripts(Database& db, AccountScripts& accounts);
  JobScripts(const JobScripts&) = delete;
  JobScripts& operator=(const JobScripts&) = delete;

  static std::vector<std::pair<std::string, Handler>> Handlers(Database& db,
                                                               AccountScripts& accounts);

  // The account's game day: 1 on the day it registered, 0 before. The one
  // place the job scripts and the parts of the city reply take it from.
  static std::int64_t GameDay(Database& db, const AccountScripts& accounts, std::int64_t accountId);

  Reply UserJobs(const ScriptCall& call);
  Reply JobsForCity(const ScriptCall& call);
  Reply JobInCategory(const ScriptCall& call);
  Reply Jobs(const ScriptCall& call);
  Reply Weather(const ScriptCall& call);

 private:
  struct Caller {
    std::int64_t account = 0;
    std::int64_t currentCity = 0;
  };
  // The registered account of the calling device, or the refusal code.
  std::variant<Caller, int> FindCaller(const ScriptCall& call);

  Database& db_;
  AccountScripts& accounts_;
};

// The weather of a game day: "weather", "weather_item",
// "weather_energy_factor"; cloudy at factor 1 before kFirstWeatherDay.
nlohmann::ordered_json WeatherOfDay(std::int64_t accountId, std::int64_t cityId,
                                    std::int64_t gameDay);

}  // namespace backend
