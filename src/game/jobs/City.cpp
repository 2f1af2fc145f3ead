/*
 * GetJobs and GetTouristCenterJob post to the same script but read different parts of its reply:
 * the first sends it through ReadListing, which accepts all of it or nothing, the second picks out
 * a single member. RollForWeather writes the weather into the shared player record before it calls
 * back, so the callback can already read it there. Failures reach the callbacks too, as an empty
 * result or, for the weather, as sun.
 */
#include "game/jobs/City.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/economy/CurrencyManager.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kListingUnreadableLog = "The job listing is not usable";
constexpr const char* kWeatherUnreadableLog = "The weather reply has no energy factor; sun taken";

std::string Url(const char* script) { return WwwManager::API_URL() + script; }

// Applied for and not yet played: a job that has been played no longer counts, though Applied is
// still set.
bool ActiveJob(const Job& job) { return job.Applied && !job.Played; }

}  // namespace

WeatherTypes City::WeatherOfName(const std::string& name) {
  if (name == "cloud") return WeatherTypes::Cloud;
  if (name == "rain") return WeatherTypes::Rain;
  if (name == "snow") return WeatherTypes::Snow;
  return WeatherTypes::Sun;
}

std::optional<NewspaperResults> City::ReadListing(const Json& root) {
  NewspaperResults results;
  results.LocationName = JsonReader::String(root, "location_name");
  results.Prices[0] = JsonReader::Int(root, "call_again_price");
  results.Prices[1] = JsonReader::Int(root, "new_paper_price");
  const Json* data = JsonReader::Find(root, "data");
  if (!data || !data->is_array()) return std::nullopt;
  for (const Json& item : *data) {
    auto job = Job::FromListing(item);
    // One unreadable entry rejects the whole listing: if the fourth of ten jobs fails, the caller
    // gets no listing rather than nine jobs.
    if (!job) return std::nullopt;
    results.Jobs.push_back(std::move(*job));
  }
  // A listing may come without a golden job, but one that is there must be readable or the whole
  // listing fails. The countdown and the ticket price are read only along with it and otherwise
  // keep their defaults.
  if (const Json* golden = JsonReader::Find(root, "golden_job")) {
    auto job = Job::FromListing(*golden, /*golden=*/true);
    if (!job) return std::nullopt;
    results.GoldenJob = std::move(*job);
    results.NextGoldenJob = JsonReader::Long(root, "next_golden_job_seconds");
    results.NextGoldenPrice = JsonReader::Long(root, "golden_tickets_price");
  }
  // Both kinds of job feed the one flag, so a golden job in progress sets it even when no ordinary
  // job is active.
  for (const Job& job : results.Jobs) results.HasActiveJob |= ActiveJob(job);
  if (results.GoldenJob) results.HasActiveJob |= ActiveJob(*results.GoldenJob);
  return results;
}

void City::GetJobs(int64_t cityId, JobsCallback callback) {
  FormFields fields{{"c", std::to_string(cityId)}};
  // Testing for the key first keeps the "nk" field out of the request altogether when no paper was
  // bought.
  if (engine::PlayerPrefs::HasKey(kNewspaperKeyPref)) {
    fields.Set("nk", std::to_string(engine::PlayerPrefs::GetInt(kNewspaperKeyPref)));
    // One use: the next listing is an ordinary one.
    engine::PlayerPrefs::DeleteKey(kNewspaperKeyPref);
    // Written out at once, so that the used key does not come back after a restart.
    engine::PlayerPrefs::Save();
  }
  WwwManager::DoPostJson(Url(kJobsForCityScript), std::move(fields),
                         [callback = std::move(callback)](const std::optional<Json>& root) {
                           std::optional<NewspaperResults> results;
                           // A missing reply is passed on without a log line here; only one that
                           // arrived and cannot be used is logged. The callback gets an empty
                           // result in both cases.
                           if (root) {
                             results = ReadListing(*root);
                             if (!results) engine::Debug::LogWarning(kListingUnreadableLog);
                           }
                           if (callback) callback(results);
                         });
}

void City::GetTouristCenterJob(int64_t cityId, JobCallback callback) {
  WwwManager::DoPostJson(Url(kJobsForCityScript), FormFields{{"c", std::to_string(cityId)}},
                         [callback = std::move(callback)](const std::optional<Json>& root) {
                           const Json* item =
                               root ? JsonReader::Object(*root, kTouristCenterJobKey) : nullptr;
                           // A failed request, a listing without this job and a job that cannot be
                           // read all look the same to the callback: none.
                           if (callback) callback(item ? Job::FromListing(*item) : std::nullopt);
                         });
}

// The callback may run before this method returns. On day 14 the record is set to cloudy with
// factor 1 and the callback is called at once, with no request; from day 15 on it waits for the
// reply.
void City::RollForWeather(int64_t cityId, WeatherCallback callback) {
  PlayerRecord& player = Player::Data();
  if (CurrencyManager::TrekvaleDay() < kFirstWeatherDay) {
    player.weather = WeatherTypes::Cloud;
    player.weatherEnergyFactor = 1;
    if (callback) callback(WeatherTypes::Cloud, kNoWeatherItem);
    return;
  }
  WwwManager::DoPostJson(
      Url(kWeatherScript), FormFields{{"c", std::to_string(cityId)}, {"weather", "2"}},
      [callback = std::move(callback)](const std::optional<Json>& root) {
        // Fetched anew because the reply is handled later than the call; the outer reference is
        // not carried into the callback.
        PlayerRecord& player = Player::Data();
        const Json* factorValue = root ? JsonReader::Find(*root, "weather_energy_factor") : nullptr;
        const auto factor = factorValue ? JsonReader::ToDouble(*factorValue) : std::nullopt;
        if (!factor) {
          // A reply without its factor is treated as no reply: the day
          // stays sunny at the factor it had.
          if (root) {
            engine::Debug::LogWarning(kWeatherUnreadableLog);
            WwwManager::ReportUnusableReply(kWeatherScript,
                                            "no weather energy factor in the reply");
          }
          player.weather = WeatherTypes::Sun;
          if (callback) callback(WeatherTypes::Sun, kNoWeatherItem);
          return;
        }
        player.weatherEnergyFactor = static_cast<float>(*factor);
        player.weather = WeatherOfName(JsonReader::String(*root, "weather"));
        const Json* item = JsonReader::Find(*root, "weather_item");
        // An item that is missing and one whose id cannot be read both become -1; neither spoils
        // the weather itself.
        const int64_t itemId =
            item ? JsonReader::ToLong(*item).value_or(kNoWeatherItem) : kNoWeatherItem;
        if (callback) callback(player.weather, itemId);
      });
}

}  // namespace game
