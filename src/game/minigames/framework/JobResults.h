#pragma once
// The end of a job played as a mini game, shared by the end popups and the
// quit button: the result keys for the city, and the way back to it.
#include <cstdint>
#include <functional>
#include <optional>

namespace game {

class JobResults {
 public:
  static constexpr const char* kPostJob = "post_job";
  static constexpr const char* kEarnedCash = "earned_cash";
  static constexpr const char* kUserJobId = "user_job_id";
  static constexpr const char* kJobId = "job_id";
  static constexpr const char* kReceivedDiploma = "received_diploma";
  static constexpr const char* kEventEarned = "earned";
  static constexpr const char* kEventRewardId = "event_reward_id";
  static constexpr const char* kEventId = "event_id";
  static constexpr const char* kNoCityLog =
      "The ended job has no city to go back to; the start city loads";
  static constexpr const char* kLoadUnderWayLog =
      "A scene change is already under way; the ended job loads no city again";

  // The loading cover and the puzzle games lie above this area, whose
  // registration fills these; unset, no load is under way and no puzzle is
  // in the scene.
  struct Hooks {
    // A loading cover is up and its scene change not done yet.
    std::function<bool()> sceneLoadUnderWay;
    // Whether an image or a sort game is in the scene.
    std::function<bool()> puzzleGameInScene;
  };
  static Hooks& hooks();

  // During a city event its three keys, and the event's play state is
  // cleared; otherwise the job's keys, "user_job_id" only when given.
  static void Write(int64_t earned, int64_t jobId, std::optional<int64_t> userJobId,
                    bool receivedDiploma);
  // An image or a sort game is in the scene.
  static bool PuzzleGameInScene();
  // Loads the player's city, whose start reads the result; the start city
  // when none is known, so the player never stays in an ended game. While
  // a scene change is under way it logs and does nothing.
  static void LoadCity();
  // The job was played on top of the city, which stays: it takes the
  // result in place.
  static void RefreshCityInPlace();
  // LoadCity for a game or a puzzle in the scene, else RefreshCityInPlace.
  static void GoBack(bool isGame);
};

}  // namespace game
