#include "game/events/MoviesManager.h"

#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "game/net/WwwManager.h"

namespace game {

MoviesManager* MoviesManager::Instance() { return engine::InstanceSlot<MoviesManager>().get(); }

void MoviesManager::Awake() { engine::InstanceSlot<MoviesManager>() = this; }

void MoviesManager::ShowAfterMovie() {
  engine::PlayerPrefs::SetInt(kFilmAvailablePref, 0);
  afterMovieShown = true;
  WwwManager::DoPost(WwwManager::API_URL() + kVideoRewardScript);
}

}  // namespace game
