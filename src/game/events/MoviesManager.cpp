#include "game/events/MoviesManager.h"

#include "engine/World.h"
#include "engine/PlayerPrefs.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

struct MoviesManagerSlot {
  engine::Ref<MoviesManager> instance;
};

engine::Ref<MoviesManager>& Slot() { return engine::World::Current().State<MoviesManagerSlot>().instance; }

}  // namespace

MoviesManager* MoviesManager::Instance() { return Slot().get(); }

void MoviesManager::Awake() { Slot() = this; }

void MoviesManager::ShowAfterMovie() {
  engine::PlayerPrefs::SetInt(kFilmAvailablePref, 0);
  afterMovieShown = true;
  WwwManager::DoPost(WwwManager::API_URL() + kVideoRewardScript);
}

}  // namespace game
