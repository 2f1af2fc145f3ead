#pragma once
// A job's mini game: the job keys of the parameter bundle name the job and
// its pay, each tapped item pays the salary per item, and the game ends when
// its timer runs out, every item is taken or the player quits. The end
// writes the job's result and loads the city back.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class JobGameItem;

class JobGameController : public engine::Behaviour {
 public:
  // The scene names of the seeded game jobs.
  static constexpr const char* kSceneNames[] = {"PorterGame", "SafariGame", "PizzaGame",
                                                "GelatoGame", "CourierGame"};
  static constexpr float kGameSeconds = 30;
  static constexpr int kItems = 10;
  static constexpr const char* kMissingJobLog = "The job game started without its job keys";
  static constexpr const char* kNoResultLog = "The job game has no job id; no result is kept";
  static constexpr const char* kNoCityLog =
      "The job game has no city to go back to; the start city loads";

  // The running game, or null.
  static JobGameController* Instance();
  // Builds the game scene under that name.
  static void BuildScene(const std::string& sceneName);

  std::string JobName;
  int64_t JobId = 0;
  int64_t UserJobId = 0;
  int32_t SalaryPerItem = 0;
  int32_t MinSuccessSalary = 0;
  int32_t JobLevel = 0;
  int32_t earnings = 0;
  float timeLeft = kGameSeconds;
  bool timerRunning = false;
  bool ended = false;

  engine::Ref<engine::TextLabel> nameText;
  engine::Ref<engine::TextLabel> earningsText;
  engine::Ref<engine::TextLabel> timerText;

  void ItemTapped(JobGameItem* item);
  void StopTimer() { timerRunning = false; }
  void RestartTimer();
  // Ends the game with the earnings so far: writes the result (when the
  // job is known) and goes back to the city, the start city when none is
  // known.
  void EndGame();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int itemsLeft_ = kItems;
};

// A tappable item of the job game; it pays once.
class JobGameItem : public engine::Behaviour {
 public:
  engine::Ref<JobGameController> controller;
  bool taken = false;

  void Awake() override;
  void Clicked();
};

}  // namespace game
