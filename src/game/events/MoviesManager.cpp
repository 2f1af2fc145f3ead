#include "game/events/MoviesManager.h"

#include <optional>

#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "game/common/JsonReader.h"
#include "game/net/WwwManager.h"

namespace game {

MoviesManager* MoviesManager::Instance() { return engine::InstanceSlot<MoviesManager>().get(); }

void MoviesManager::Awake() { engine::InstanceSlot<MoviesManager>() = this; }

void MoviesManager::ShowAfterMovie() {
  engine::PlayerPrefs::SetInt(kFilmAvailablePref, 0);
  afterMovieShown = true;
  // The film's reward is earned: a reply that cannot be used is asked again
  // with its request id, which the backend answers without paying twice.
  WwwManager::DoPostJsonRetried(
      WwwManager::API_URL() + kVideoRewardScript, FormFields{},
      [](const Json& reply) {
        const Json* success = JsonReader::Find(reply, "success");
        const std::optional<bool> yes = success ? JsonReader::ToFlag(*success) : std::nullopt;
        const Json* data = JsonReader::Find(reply, "data");
        return yes && (!*yes || !data || data->is_object());
      },
      [](const std::optional<Json>& reply, bool usable) {
        if (!usable && reply)
          WwwManager::ReportUnusableReply(kVideoRewardScript,
                                          "no success flag, or data that is no object");
      });
}

}  // namespace game
