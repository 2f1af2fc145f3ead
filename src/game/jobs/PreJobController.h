#pragma once
// The pre-job screen of a held job: its name, the boss's words and a start
// button. It opens from the job's place in the city with the user job id in
// the parameter bundle, takes the record from the held-jobs cache or asks
// the backend for it, and starts the job with "start_job.php".
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "game/jobs/Job.h"

namespace game {

class PreJobStartButton;

class PreJobController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "PreJobPopup";
  static constexpr const char* kGetJobScript = "get_job.php";
  static constexpr const char* kStartJobScript = "start_job.php";
  static constexpr const char* kJobField = "j";
  static constexpr const char* kSkipEnergyField = "skip_energy";
  static constexpr const char* kHasPlayedJobPref = "HAS_PLAYED_JOB";
  static constexpr const char* kPlayFingerPref = "PreJobPlayFinger";
  static constexpr const char* kQuizScene = "Question";
  static constexpr int kCodeStarted = 0;
  static constexpr int kCodeNoEnergy = 1;
  static constexpr const char* kNoEnergyLog = "Insufficient energy.";
  static constexpr const char* kNoGameLog = "The started job has no game to play: ";
  static constexpr const char* kNoJobLog = "The pre-job screen has no job to start; it closes";
  static constexpr const char* kBadCodeLog = "The job start's reply has no usable code: ";

  // The quiz a quiz job opens, filled in by the quiz's registration;
  // without it a quiz job opens nothing.
  struct Hooks {
    // Shows the quiz, made when missing, for the job in the launch keys.
    std::function<void(bool onboarding, bool help)> openQuiz;
  };
  static Hooks& hooks();

  // The held job shown; none until it is known.
  std::optional<Job> Job_;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> contentObject;
  engine::Ref<engine::TextLabel> JobName;
  engine::Ref<engine::TextLabel> JobDescription;

  void render(const Job& job);
  void loadJob(int64_t userJobId);
  // Asks the backend to start the job; the start button calls it.
  void StartJob(PreJobStartButton* button);
  // Lets the screen be closed again and closes it.
  void CloseScreen();

  static void BuildScene();

  void Awake() override;
  void Start() override;

 private:
  void Started();
  // A player who has never finished a job cannot close the screen.
  void LockForFirstJob();
};

}  // namespace game
