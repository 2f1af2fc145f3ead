#include "backend/JobScripts.h"

namespace backend {

std::vector<std::pair<std::string, JobScripts::Handler>> JobScripts::Handlers(Database&,
                                                                              AccountScripts&) {
  return {};
}

}  // namespace backend

#include "backend/CityParts.h"

namespace backend {

nlohmann::ordered_json HeldJobs(Database&, std::int64_t, std::int64_t) {
  return nlohmann::ordered_json::array();
}
nlohmann::ordered_json DayWeather(Database&, std::int64_t, std::int64_t) {
  return {{"weather", "sun"}, {"weather_item", 0}, {"weather_energy_factor", 1.0}};
}

}  // namespace backend
