/*
 * Turns an ended job into result keys and brings the player back to the city. Write stores either
 * the event's keys or the job's, and GoBack then loads the city scene or refreshes the city
 * already there. The result has to be written before going back, because the city picks it up on
 * its return. Two hooks, filled from outside, report a running scene change and a puzzle game.
 */
#include "game/minigames/framework/JobResults.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/city/CityEvent.h"
#include "game/city/CityMusic.h"
#include "game/city/CityScene.h"
#include "game/common/ParameterPassing.h"
#include "game/common/Player.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EnergyProgressCircle.h"
#include "game/jobs/JobsManager.h"
#include "game/ui/SceneLoadingScript.h"

namespace game {

void JobResults::Write(int64_t earned, int64_t jobId, std::optional<int64_t> userJobId,
                       bool receivedDiploma) {
  // An event result returns early, so the job id, the record id and the diploma are not written
  // for it.
  if (CityEvent::IsPlayingEvent()) {
    ParameterPassing::PutResult(kEventEarned, std::to_string(earned));
    ParameterPassing::PutResult(kEventRewardId, std::to_string(CityEvent::IsPlayingRewardId()));
    ParameterPassing::PutResult(kEventId, std::to_string(CityEvent::CurrentEventId()));
    // Cleared after the ids were written, or the keys would carry 0. The next Write then takes the
    // job path.
    CityEvent::IsPlayingEvent() = false;
    CityEvent::IsPlayingRewardId() = 0;
    CityEvent::CurrentEventId() = 0;
    return;
  }
  ParameterPassing::PutResult(kPostJob, "1");
  ParameterPassing::PutResult(kEarnedCash, std::to_string(earned));
  if (userJobId) ParameterPassing::PutResult(kUserJobId, std::to_string(*userJobId));
  ParameterPassing::PutResult(kJobId, std::to_string(jobId));
  ParameterPassing::PutResult(kReceivedDiploma, receivedDiploma ? "1" : "0");
}

JobResults::Hooks& JobResults::hooks() {
  static Hooks h;
  return h;
}

bool JobResults::PuzzleGameInScene() {
  // The first test matters: calling an empty std::function throws.
  return hooks().puzzleGameInScene && hooks().puzzleGameInScene();
}

void JobResults::LoadCity() {
  // A second cover would stay over the city for good: the loading scene
  // lifts only the newest.
  if (hooks().sceneLoadUnderWay && hooks().sceneLoadUnderWay()) {
    engine::Debug::LogWarning(kLoadUnderWayLog);
    return;
  }
  std::string city = Player::Data().currentCitySceneName.value_or("");
  if (city.empty()) {
    engine::Debug::LogError(kNoCityLog);
    city = CityScene::kRomeScene;
  }
  SceneLoadingScript::Load(city);
}

void JobResults::RefreshCityInPlace() {
  if (CityFireworks* fireworks = CityFireworks::Instance()) fireworks->Refresh();
  EnergyProgressCircle::WaitForPopups() = true;
  CurrencyManager::Refresh(true);
  if (JobsManager* jobs = JobsManager::Instance()) jobs->RemoveAndRefresh();
}

void JobResults::GoBack(bool isGame) {
  // A puzzle in the scene forces a load even when isGame is false.
  if (isGame || PuzzleGameInScene())
    LoadCity();
  else
    RefreshCityInPlace();
}

}  // namespace game
