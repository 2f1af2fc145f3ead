/*
 * Plugs the job screens into the hook slots of the city, pin, weather and ad classes, which then
 * reach the jobs through these functions. Hooks that need a live manager or screen look up its
 * Instance() when they are called, so registering can come before one exists, and a call without
 * one does nothing. RegisterJobsContent sets the hooks first and then registers each group of
 * screens.
 */
#include "game/jobs/JobsContent.h"

#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/WeatherScript.h"
#include "game/jobs/City.h"
#include "game/jobs/JobNewsControllerAlt.h"
#include "game/jobs/JobSpinnerSelectedJobOverlay.h"
#include "game/jobs/JobsManager.h"
#include "game/jobs/NewspaperPopup.h"
#include "game/jobs/PostJobController.h"
#include "game/jobs/ResumeContent.h"
#include "game/services/QzSupersonicManager.h"

namespace game {
namespace {

// What the city and the ads below the job screens reach them through.
void RegisterJobsHooks() {
  // The result tells the caller whether a manager was there to take the list; false means nothing
  // was rendered.
  CityController::hooks().renderJobs = [](const Json& jobs) {
    JobsManager* manager = JobsManager::Instance();
    if (manager) manager->RenderJobs(jobs);
    return manager != nullptr;
  };
  CityController::hooks().postJobShown = [] { return PostJobController::Instance() != nullptr; };
  CityScene::hooks().buildResumeButton = BuildResumeMenuButton;
  CityScene::hooks().buildJobNews = [] { JobNewsControllerAlt::Build(); };
  PinPointManager::hooks().initJobs = [](int64_t cityId) { JobsManager::Init(cityId); };
  PinPointManager::hooks().showJobs = [] {
    if (JobsManager* jobs = JobsManager::Instance()) jobs->ShowAll();
  };
  WeatherScript::hooks().rollForWeather = &City::RollForWeather;

  QzSupersonicManager::Hooks& ads = QzSupersonicManager::hooks();
  ads.payExtraSalary = [] {
    // One video pays one screen: the selected-job card goes first, and the result screen is paid
    // only when there is no card.
    if (auto* card = JobSpinnerSelectedJobOverlay::Instance())
      card->VideoEarnMoreEarned();
    else if (auto* result = PostJobController::Instance())
      result->WatchedVideo();
  };
  ads.paySpinAgain = [] {
    if (auto* card = JobSpinnerSelectedJobOverlay::Instance()) card->GrantRespin();
  };
  ads.payPlayJobAgain = [] {
    if (auto* paper = NewspaperPopup::Instance()) paper->UnlockedJob();
  };
}

}  // namespace

void RegisterJobsContent() {
  RegisterJobsHooks();
  RegisterWheelContent();
  RegisterNewspaperContent();
  RegisterPostJobContent();
  RegisterPreJobContent();
  RegisterResumeContent();
  RegisterJobNewsContent();
}

}  // namespace game
