#pragma once
// The job newspaper: today's jobs in fixed slots, the replay a video
// unlocks, and the swap of the whole set.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "game/jobs/JobModel.h"

namespace game {

class NewspaperPopup : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Newspaper";
  static constexpr const char* kNewspaperScript = "get_newspaper.php";

  // The open screen, or null.
  static NewspaperPopup* Instance();
  // Today's jobs, kept across openings; none after a swap or a trip.
  static std::optional<std::vector<JobModel>>& JobModels();

  // The newspaper's video job.
  int64_t videoJobId = 0;
  // The newspaper intro is not done.
  bool InOnboarding = false;

  void Awake() override;
  // Lets the video job be played again today.
  void UnlockedJob();
};

}  // namespace game
