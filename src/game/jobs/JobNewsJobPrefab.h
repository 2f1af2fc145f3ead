#pragma once
// A job ad of the older newspaper: the job's name and type, its state
// frames, and the application with its hire roll. Only a hired player is
// reported to the backend; either way the newspaper switches to the call.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/Job.h"

namespace game {

class JobNewsController;
class JobNewsJobDiplomas;
class JobNewsJobPopup;

class JobNewsJobPrefab : public engine::Behaviour {
 public:
  static constexpr const char* kApplyScript = "apply_to_job.php";
  static constexpr const char* kCallFailedPrefix = "JobCallFailed_";
  static constexpr const char* kQuizScene = "Question";
  static constexpr const char* kQuizUnlockedPref = "JOB_QUIZ_UNLOCKED";
  static constexpr const char* kGameUnlockedPref = "JOB_GAME_UNLOCKED";
  static constexpr const char* kNewspaperUnlockedPref = "NEWSPAPER_UNLOCKED";
  static constexpr const char* kGoldenPushKey = "GOLDEN_JOB_AVALIABLE";
  static constexpr const char* kGoldenPushTerm = "Newspaper/NEWSPAPER_GOLDER_JOB_UNLOCKED_PUSH";
  static constexpr const char* kGoldenPushPrefix = "\xF0\x9F\x92\xB0 ";
  static constexpr double kGoldenPushHours = 24;
  static constexpr const char* kNoExperienceTitle = "Newspaper/NEWSPAPER_NO_EXPERIENCE_TITLE";
  static constexpr const char* kNoExperienceText = "Newspaper/NEWSPAPER_NO_EXPERIENCE_TEXT";
  static constexpr const char* kHasJobTitle = "Newspaper/JOB_NEWSPAPER_HAS_JOB_TITLE";
  static constexpr const char* kHasJobText = "Newspaper/JOB_NEWSPAPER_HAS_JOB_TEXT";
  static constexpr const char* kOkTerm = "Common texts/COMMON_OK";
  static constexpr float kButtonVolume = 0.5f;
  static constexpr const char* kNameMark = "[0]";
  static constexpr const char* kHiredEvent = "received_jod";
  static constexpr const char* kDeclinedEvent = "declined_job";
  static constexpr const char* kCallAgainEvent = "QZ_CALL_AGAIN";
  static constexpr const char* kJobIdParameter = "job_id";
  static constexpr double kStateLookDelay = 0.5;

  engine::Ref<JobNewsController> Controller;
  engine::Ref<engine::TextLabel> JobTitle;
  // Shows "Question" or "Game": the type icon the ad would picture.
  engine::Ref<engine::TextLabel> JobType;
  engine::Ref<JobNewsJobPopup> JobDetailPopup;
  engine::Ref<JobNewsJobDiplomas> Diplomas;
  engine::Ref<engine::GameObject> CallAgainButton;
  engine::Ref<engine::TextLabel> CallAgainPrice;
  engine::Ref<engine::GameObject> GrayFrame;
  engine::Ref<engine::GameObject> GreenFrame;
  engine::Ref<engine::GameObject> RedFrame;
  engine::Ref<engine::GameObject> GreenMarksContainer;
  engine::Ref<engine::GameObject> RedMarksContainer;
  engine::Ref<engine::GameObject> GrayHeader;
  engine::Ref<engine::GameObject> GreenHeader;
  engine::Ref<engine::GameObject> RedHeader;
  Job job;
  engine::Vector3 popupPosition{0, 0, 0};
  bool CallFailed = false;
  // An ad of the twin newspaper: title, type and price only from SetJob,
  // its own roll, no golden rule and no events.
  bool Twin = false;
  // Where the twin opens its detail popup before one was ever shown.
  static constexpr engine::Vector3 kTwinFirstPopupPosition{4, 0, -2};

  // The chance the employer says no: by search pressure and chain, scaled
  // by the game day, halved for a paid second call.
  static double RejectionChance(int searchPressure, bool chainJob, int64_t gameDay, bool callAgain);
  // The twin newspaper's chance: a chain job by its level, and its own
  // game-day scale.
  static double AltRejectionChance(int searchPressure, bool chainJob, int jobLevel,
                                   int64_t gameDay);
  // v is drawn from 0 to 1 inclusive; v equal to r is hired.
  static bool Hired(double v, double r, bool golden) { return golden || v >= r; }
  // A draw from 0 to 1, both ends included, from the world's random source.
  static double Draw();
  // "JobCallFailed_" + game day + "_" + job id.
  static std::string CallFailedKey(int64_t jobId);
  // A chain job at level 2 or 3 whose step before it is not passed.
  static bool LockedChainStep(const Job& job);
  // The marks of a job; jobApplied as the ad or the detail popup tells it.
  static void SetDiplomas(JobNewsJobDiplomas* diplomas, const Job& job, bool jobApplied);

  void SetJob(const Job& jobObject, engine::Vector3 popupAt);
  void Clicked();
  void Apply(bool callAgain = false);
  void CallAgain();
  void SetCompleted();
  void SetFailed();
  void SetApplied();
  void SetCallFailed();

  // An ad's objects under parent, wired to the newspaper and its detail popup.
  static JobNewsJobPrefab* Build(engine::GameObject* parent, JobNewsController* controller,
                                 JobNewsJobPopup* popup);

 private:
  bool CallFailedToday() const;
  void ShowHeader(engine::GameObject* header);
  engine::Routine StateLookLater(bool hired);
  void TwinApply();
};

}  // namespace game
