#pragma once
// The current city's small fetches: its older job listing, the job its
// tourist center offers, and the weather roll that night fall and sunrise
// ask for.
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
  // The listing's member naming the city's tourist-center job.
  static constexpr const char* kTouristCenterJobKey = "tourist_center_job";
  // The weather shows from this game day on; before it every day is cloudy.
  static constexpr int64_t kFirstWeatherDay = 15;
  // The weather item of a roll that names none.
  static constexpr int64_t kNoWeatherItem = -1;

  // The listing, or null when the reply is missing or not usable.
  using JobsCallback = std::function<void(const std::optional<NewspaperResults>&)>;
  // The weather and the id of its item.
  using WeatherCallback = std::function<void(WeatherTypes, int64_t)>;

  static void GetJobs(int64_t cityId, JobsCallback callback);
  // The job the city's tourist center offers, from the listing; none when
  // the reply names none or fails. Sends no paper key, so a bought paper
  // is left for the newspaper.
  using JobCallback = std::function<void(const std::optional<Job>&)>;
  static void GetTouristCenterJob(int64_t cityId, JobCallback callback);
  // Sets the session's weather and factor, then calls back.
  static void RollForWeather(int64_t cityId, WeatherCallback callback);

  // The listing of a reply object; none when "data" is no list or a job
  // lacks one of its required numbers, so nothing half-read is shown.
  static std::optional<NewspaperResults> ReadListing(const Json& root);
  // "sun", "cloud", "rain", "snow" exactly; anything else is sun.
  static WeatherTypes WeatherOfName(const std::string& name);
};

}  // namespace game
