#pragma once
// The quit button of a running job game: it freezes the game, stops its
// timer and asks whether to leave. No goes on with the time that was left;
// yes ends the job at once with the salary earned so far, written as the
// end popups write it but without the player's job record id, and goes
// back to the city.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class GameTimerScript;
class JobGameController;
class MiniGameBehaviour;

class JobExitButton : public engine::Behaviour {
 public:
  static constexpr const char* kNoGameLog =
      "The quit button found no game; the job ends with nothing earned";

  // The game's controller; when the scene leaves it unset, the
  // MiniGameBehaviour on "GameHandler".
  engine::Ref<MiniGameBehaviour> behaviour;
  // False for a job played on top of the city, which stays.
  bool isGame = true;
  // The tap game of the jobs whose own games are not built yet; when set,
  // the button stops and ends that game instead.
  engine::Ref<JobGameController> controller;

  void Awake() override;
  void Clicked();
  // Copies the job's minimum, the earned salary and the job id from the
  // game at the moment of quitting.
  void SetProperties();
  // Writes the result and goes back to the city.
  void EndGame();
  // Yes has been answered: the job is over and on its way out.
  bool Leaving() const { return leaving_; }

 private:
  MiniGameBehaviour* Game();
  GameTimerScript* Timer();
  void AskTheTapGame();

  int64_t MinSuccessSalary = 0;
  int64_t Earned = 0;
  int64_t JobId = 0;
  bool leaving_ = false;
};

}  // namespace game
