/*
 * Posts for the trips, reads the reply's envelope and turns each entry into a TripData through
 * Read. The outcome reaches onComplete once per reply, as a full list or as none.
 */
#include "game/travel/TripData.h"

#include <utility>

#include "engine/Debug.h"
#include "game/net/WwwManager.h"

namespace game {

std::optional<TripData> TripData::Read(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  TripData t;
  t.TripId = JsonReader::Long(value, "id");
  t.TripOrder = JsonReader::Int(value, "trip_order");
  t.QuestionCategoryId = JsonReader::Long(value, "question_category_id");
  t.Tickets = JsonReader::Int(value, "tickets");
  t.Name = JsonReader::String(value, "name");
  t.ImageUrl = JsonReader::String(value, "image_url");
  return t;
}

void TripData::GetLocationTrips(
    std::function<void(std::optional<std::vector<TripData>>)> onComplete) {
  WwwManager::DoPost(
      WwwManager::API_URL() + kTripsScript, FormFields{},
      [onComplete = std::move(onComplete)](const std::optional<std::string>& text) {
        auto done = [&](std::optional<std::vector<TripData>> trips) {
          if (onComplete) onComplete(std::move(trips));
        };
        if (!text) return done(std::nullopt);
        const auto reply = ReadEnvelope<std::vector<TripData>>(
            *text, [](const Json& data) -> std::optional<std::vector<TripData>> {
              if (!data.is_array()) return std::nullopt;
              std::vector<TripData> trips;
              for (const Json& entry : data) {
                std::optional<TripData> trip = Read(entry);
                // One entry that is no object rejects the whole list, so a caller never gets part
                // of it. An empty array is still a valid, empty list.
                if (!trip) return std::nullopt;
                trips.push_back(std::move(*trip));
              }
              return trips;
            });
        // Refusals are sorted out before the data is looked at, so only an accepted reply with bad
        // data is reported as unusable.
        if (!reply || !reply->Success || reply->Code != 0) {
          engine::Debug::LogWarning(std::string("The trips of ") + kTripsScript + " were refused.");
          return done(std::nullopt);
        }
        if (!reply->Data) {
          WwwManager::ReportUnusableReply(kTripsScript, "its data is no list of trips");
          return done(std::nullopt);
        }
        done(reply->Data);
      });
}

}  // namespace game
