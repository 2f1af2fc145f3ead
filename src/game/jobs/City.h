#pragma once
// The current city's two small fetches: its older job listing, and the
// weather roll that night fall and sunrise ask for.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/common/JsonReader.h"
#include "game/common/Player.h"
#include "game/jobs/NewspaperResults.h"

namespace game {

class City {
 public:
  static constexpr const char* kJobsForCityScript = "get_jobs_for_city.php";
  static constexpr const char* kWeatherScript = "get_weather.php";
  // Set after a bought paper; sent once as "nk".
  static constexpr const char* kNewspaperKeyPref = "NEWSPAPER_KEY";
  // The weather shows from this game day on; before it every day is cloudy.
  static constexpr int64_t kFirstWeatherDay = 15;
  // The weather item of a roll that names none.
  static constexpr int64_t kNoWeatherItem = -1;

  // The listing, or null when the reply is missing or not usable.
  using JobsCallback = std::function<void(const std::optional<NewspaperResults>&)>;
  // The weather and the id of its item.
  using WeatherCallback = std::function<void(WeatherTypes, int64_t)>;

  static void GetJobs(int64_t cityId, JobsCallback callback);
  // Sets the session's weather and factor, then calls back.
  static void RollForWeather(int64_t cityId, WeatherCallback callback);

  // The listing of a reply object; none when "data" is no list or a job
  // lacks one of its required numbers, so nothing half-read is shown.
  static std::optional<NewspaperResults> ReadListing(const Json& root);
  // "sun", "cloud", "rain", "snow" exactly; anything else is sun.
  static WeatherTypes WeatherOfName(const std::string& name);
};

}  // namespace game
