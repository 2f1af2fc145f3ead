#pragma once
// What autoplay's held game job rounds share: they take the held job from
// its place in the city (a pre-job screen the city opened for it is taken
// as it is, another job's closed), start it, tap the intro's start and play
// until the time is up; then the end popup's finish, the post-job results
// with the salary the backend saved, and the tap to continue. No held job
// is told and not played. Each round says how its game is played and told.
#include <cstdint>
#include <ostream>
#include <string>

#include "JobRound.h"
#include "engine/GameObject.h"

namespace game {
class MiniGameBehaviour;
class PreJobController;
}  // namespace game

namespace trekvale {

// What tells one held game job from another.
struct HeldJob {
  // Before each line.
  const char* prefix;
  // The scene of the job's game.
  const char* scene;
  // The job in the lines, as in "the basketball job's place".
  const char* name;
  // The play step's name.
  const char* playing;
  // A city at night, where held jobs have no place, is told and the job
  // not played; else the round waits for the place as by day.
  bool tellsNight;
  // The job's game once its scene is up, null before (GameOf); and whether
  // it takes the player's taps, play open (PlayOpenIn).
  game::MiniGameBehaviour* (*game)();
  bool (*playOpen)();
};

// For HeldJob: the game of the `Controller` type.
template <class Controller>
game::MiniGameBehaviour* GameOf() {
  return engine::FindObjectOfType<Controller>();
}

// For HeldJob: whether the game of the `Controller` type takes taps.
template <class Controller>
bool PlayOpenIn() {
  const Controller* game = engine::FindObjectOfType<Controller>();
  return game && game->canClick;
}

class HeldJobRound : public JobRound {
 public:
  // Game seconds the city has to show the place.
  static constexpr double kPlaceSeconds = 5;

  // ok(): the job was played to the results and the tap to continue, or
  // none was held (or none shown by night, where that is told).
  std::string Summary() const;

  // The city's held job place, when it is shown.
  engine::GameObject* Place() const;

 protected:
  HeldJobRound(std::ostream& out, const HeldJob& job) : JobRound(out, job.prefix), job_(job) {}
  engine::Routine Steps() override;

  // One frame of play, from when play opens until the finish is tapped.
  virtual void Play() = 0;
  // What the end popup's line tells of the play, as in "12 throws, 3
  // baskets".
  virtual std::string EndTally() const = 0;
  // What the summary tells of the play, as in "12 throws".
  virtual std::string PlayedTally() const = 0;

 private:
  bool IsTheJob(const game::PreJobController& pre) const;
  // Takes the job from its place, or from the pre-job screen the city
  // opened for it; false when none is held.
  engine::Task<bool> TakeThePlace();
  // Plays from the intro's start to the end popup's finish and the city
  // back; why not, else nothing.
  engine::Task<std::string> PlayTheGame();

  HeldJob job_;
  int64_t earned_ = -1;
  std::string played_;
};

}  // namespace trekvale
