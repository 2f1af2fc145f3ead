#pragma once
// The base of the job mini-game controllers: the job values the launcher
// put into the parameter bundle and the shared parts every game scene
// carries. The base has no behaviour of its own; each controller follows
// the job game life cycle with it (intro, "StartGame", countdown, play,
// "PauseGame", end popup, "ContinueGame").
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class CashCounterScript;
class JobExitButton;
class MiniGameHelp;
class MiniGameIntroduction;

// The fields MiniGameHelp and JobExitButton hide their types inside a
// controller: name the types there as game::MiniGameHelp, game::JobExitButton.
class MiniGameBehaviour : public engine::Behaviour {
 public:
  // The messages every controller answers, sent to its object by name.
  static constexpr const char* kStartGame = "StartGame";
  static constexpr const char* kPauseGame = "PauseGame";
  static constexpr const char* kContinueGame = "ContinueGame";
  // The controller's object in every game scene.
  static constexpr const char* kObjectName = "GameHandler";
  static constexpr const char* kMissingJobValuesLog =
      "Parameters does not contain job_id or user_job_id";

  std::string JobName;
  std::string JobDescription;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t SalaryPerItem = 0;
  int32_t MinSuccessSalary = 0;
  // Reported by the end-of-game analytics event only; set by the scene.
  int32_t TimeAvailable = 0;
  int32_t JobLevel = 0;
  // May be absent.
  engine::Ref<game::MiniGameHelp> MiniGameHelp;
  engine::Ref<MiniGameIntroduction> MiniGameIntroContainer;
  // Not used by the framework.
  engine::Ref<MiniGameIntroduction> IntroContainer;
  engine::Ref<CashCounterScript> CashCounter;
  // May be absent; hidden until play begins.
  engine::Ref<game::JobExitButton> JobExitButton;
};

// The job values as a launcher puts them into the parameter bundle, for a
// controller that keeps them in fields of its own.
struct JobValues {
  // None when the bundle has no such key.
  std::optional<std::string> JobName;
  std::optional<std::string> JobDescription;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t SalaryPerItem = 0;
  int32_t MinSuccessSalary = 0;
  int32_t JobLevel = 0;
};

// The job values in the parameter bundle, read as ReadJobValues below
// reads them; none (the missing keys logged) unless all five are there.
std::optional<JobValues> ReadJobValues();

// Reads the job values from the parameter bundle into the game: all or
// nothing, only when the bundle holds "job_id", "user_job_id",
// "salary_per_item", "min_success_salary" and "job_level" (a value that is
// not a whole number becomes 0); else logs the missing keys and keeps what
// the game has. The keys stay in the bundle. Whether they were read.
bool ReadJobValues(MiniGameBehaviour& game);

// Step two of the life cycle, on creation of a controller: the job values,
// the salary counter's target (the minimum success salary at the job
// level, no maximum) and the game's screen name.
void PrepareJobGame(MiniGameBehaviour& game, const std::string& screenName);

}  // namespace game
