/*
 * Turns the held jobs of one city into pins and keeps the parsed jobs for lookup. RenderJobs takes
 * the list, whether handed in from outside or fetched by RefreshRoutine, and fills both the cache
 * that GetJob reads and the pin list that ShowAll and RemoveAndRefresh walk. The cache belongs to
 * the world and outlives the manager, while the pins listed belong to one instance. Init puts the
 * manager into the slot that Instance() reads, and OnDestroy releases it.
 */
#include "game/jobs/JobsManager.h"

#include <map>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/city/CityController.h"
#include "game/city/CityScene.h"
#include "game/city/PinPointManager.h"
#include "game/city/PinPointScript.h"
#include "game/common/Player.h"
#include "game/common/Yielders.h"
#include "game/jobs/Job.h"
#include "game/net/WwwManager.h"

namespace game {
namespace {

constexpr const char* kUidPref = "uid";
constexpr const char* kNotAListLog = "The held jobs are not a list; none placed";
constexpr const char* kSkippedJobLog = "A held job without a whole user_job_id is skipped";
constexpr const char* kRefusedLog = "The held jobs reply is not usable; ignored";

// The job cache lives for the whole run, across city scenes.
struct JobsCache {
  // Unset until the first valid job is rendered. RenderJobs adds entries or overwrites those with
  // the same id and does not remove jobs that are absent from a newer list.
  std::optional<std::map<int64_t, Job>> fetchedJobs;
};
JobsCache& Cache() { return engine::World::Current().State<JobsCache>(); }

}  // namespace

JobsManager* JobsManager::Instance() { return engine::InstanceSlot<JobsManager>().get(); }

JobsManager* JobsManager::Init(int64_t cityId) {
  const std::string name = "JobsManager (cityId: " + std::to_string(cityId) +
                           ", uid: " + engine::PlayerPrefs::GetString(kUidPref) + ")";
  engine::GameObject* handler = engine::GameObject::Find(CityScene::kCityHandlerObject);
  // Without a city handler in the scene the manager gets no parent.
  engine::GameObject* object =
      engine::GameObject::Create(name, handler ? handler->transform() : nullptr);
  auto* manager = object->AddComponent<JobsManager>();
  manager->cityId = cityId;
  // The latest manager takes the slot, so Instance() moves on to it even if an earlier one still
  // exists.
  engine::InstanceSlot<JobsManager>() = manager;
  return manager;
}

// The pointer leads into the cache. Adding other jobs leaves it valid, since map nodes do not
// move, but rendering the same id again overwrites the job behind it. Null means the id is unknown
// or nothing was cached yet.
const Job* JobsManager::GetJob(int64_t userJobId) {
  const auto& jobs = Cache().fetchedJobs;
  if (!jobs) return nullptr;
  const auto it = jobs->find(userJobId);
  return it == jobs->end() ? nullptr : &it->second;
}

void JobsManager::RenderJobs(const Json& jobList) {
  // Null counts as having no jobs and passes without a warning. Neither null nor another non-list
  // adds pins, yet both still clear the splash flag at the end.
  if (!jobList.is_array() && !jobList.is_null()) engine::Debug::LogWarning(kNotAListLog);
  bool opened = false;
  if (jobList.is_array()) {
    for (const Json& element : jobList) {
      auto job = Job::FromHeldJob(element);
      if (!job) {
        engine::Debug::LogWarning(kSkippedJobLog);
        continue;
      }
      // Taken out first, because the job is moved into the map before the id is needed for the
      // pin.
      const int64_t userJobId = job->UserJobId;
      auto& jobs = Cache().fetchedJobs;
      if (!jobs) jobs.emplace();
      (*jobs)[userJobId] = std::move(*job);

      // Any job type other than the quiz one gets a game pin.
      const PinPointTypes type = JsonReader::String(element, "job_type") == kQuizJobType
                                     ? PinPointTypes::JOB_QUIZ
                                     : PinPointTypes::JOB_GAME;
      PinPointScript* pinpoint = PinPointManager::ShowPinpoint(type, userJobId, -1, true);
      // Stored without a check, so the loops over this list test each entry for null.
      VisiblePinPoints.emplace_back(pinpoint);
      // At most one pre-job screen per render, and none at night or on the
      // render that follows a start from the splash screen.
      if (!opened && Player::Data().timeStatus == DayTime::Day && !CityController::FromSplash()) {
        if (pinpoint) pinpoint->OpenJobPinpoint();
        opened = true;
      }
    }
  }
  // Cleared after the loop, so the flag holds back the opening for every job of this render, not
  // just the first.
  CityController::FromSplash() = false;
}

void JobsManager::ShowAll() {
  for (auto& pinpoint : VisiblePinPoints)
    if (pinpoint) pinpoint->Show();
}

void JobsManager::RemoveAndRefresh() {
  for (auto& pinpoint : VisiblePinPoints)
    if (pinpoint) pinpoint->Hide(/*temporaryHide=*/false);
  // RenderJobs only appends, so the hidden pins must leave the list before the new ones arrive.
  VisiblePinPoints.clear();
  StartCoroutine(RefreshRoutine());
}

void JobsManager::Refresh() { StartCoroutine(RefreshRoutine()); }

engine::Routine JobsManager::RefreshRoutine() {
  co_await Yielders::Get(kRefreshDelaySeconds);
  // The reply may come after the manager is destroyed; the reference is then empty and the reply
  // is dropped.
  engine::Ref<JobsManager> self(this);
  WwwManager::DoPostJson(
      WwwManager::API_URL() + kUserJobsScript, FormFields{{"c", std::to_string(cityId)}},
      [self](const std::optional<Json>& root) {
        if (!root || !self) return;
        const Json* success = JsonReader::Find(*root, "success");
        const Json* data = JsonReader::Find(*root, "data");
        // A missing or malformed data object ends up as null here, so the check below handles it
        // like a failed reply. An empty job list passes that check and simply renders no pins.
        const Json* jobs = data && data->is_object() ? JsonReader::Find(*data, "jobs") : nullptr;
        if (!success || JsonReader::ToBool(*success) != true || !jobs || !jobs->is_array()) {
          engine::Debug::LogWarning(kRefusedLog);
          // None came with its popup already; this one is told here, or the
          // held jobs would just not show.
          WwwManager::ReportUnusableReply(kUserJobsScript, "no held jobs in the reply");
          return;
        }
        self->RenderJobs(*jobs);
      });
}

void JobsManager::OnDestroy() { engine::ReleaseInstanceSlot(this); }

}  // namespace game
