#pragma once
// The popup of one résumé job: its diploma as the player holds it, where in
// the world the job is offered, and the friends' toplist of the job.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/jobs/JobToplistController.h"
#include "game/jobs/ResumeJob.h"
#include "game/jobs/ResumeJobScript.h"

namespace game {

class ResumeJobPopup : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "ResumeJobPopup";
  static constexpr const char* kJobLocationsScript = "get_job_locations.php";
  static constexpr const char* kJobField = "j";
  // The parameter-bundle keys a tapped row puts.
  static constexpr const char* kJobIdKey = "job_id";
  static constexpr const char* kJobLevelKey = "job_level";
  static constexpr const char* kJobPlayedKey = "job_played";
  static constexpr const char* kJobSuccessKey = "job_success";
  static constexpr const char* kJobNameKey = "job_name";
  static constexpr const char* kWholeWorldTerm = "Resume/RESUME_JOB_AVAILABLE_IN_THE_WHOLE_WORLD";
  static constexpr const char* kAvailableInTerm = "Resume/RESUME_JOB_AVAILABLE_IN";
  static constexpr const char* kAndTerm = "Common texts/COMMON_AND";
  static constexpr const char* kNoJobLog = "The résumé job popup has no job to show; it closes.";
  static constexpr const char* kRefusedLog = "The job's locations were refused; its popup closes.";
  static constexpr float kToplistWaitSeconds = 1;

  int64_t JobId = 0;
  int JobLevel = 0;
  bool JobPlayed = false;
  bool JobSuccess = false;
  std::string JobName;
  std::vector<ResumeJobLocation> Locations;

  engine::Ref<engine::GameObject> Content;
  engine::Ref<engine::SpriteRenderer> Diploma;
  engine::Ref<engine::GameObject> SuccessStamp;
  engine::Ref<engine::GameObject> FailStamp;
  engine::Ref<engine::TextLabel> NameText;
  engine::Ref<engine::TextLabel> LocationsText;
  ResumeDiplomaSprites Diplomas;
  // The friends' toplist of the job; it loads once allowed, a second after
  // the popup's content shows.
  engine::Ref<JobToplistController> Toplist;

  void Awake() override;
  void Start() override;

  // The popup's scene (registered under kSceneName).
  static void BuildScene();

 private:
  void Replied(const std::optional<std::string>& reply);
  void ClosePopup();
  engine::Routine CloseWhenAllowed();
  engine::Routine AllowToplist();
  bool valid_ = false;
};

}  // namespace game
