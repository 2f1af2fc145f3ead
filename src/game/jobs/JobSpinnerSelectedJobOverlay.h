#pragma once
// The selected-job card of the job wheel or the newspaper: shows one job
// and starts it.
#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "game/jobs/JobModel.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class JobsController;
class NewspaperPopup;

class JobSpinnerSelectedJobOverlay : public engine::Behaviour {
 public:
  // The card showing a job, or null.
  static JobSpinnerSelectedJobOverlay* Instance();
  // Builds a card, inactive, under parent for the given host (exactly one
  // of the two is set).
  static JobSpinnerSelectedJobOverlay* Create(engine::GameObject* parent,
                                              JobsController* controller,
                                              NewspaperPopup* newspaper);

  engine::Ref<JobsController> Controller;
  engine::Ref<NewspaperPopup> Newspaper;
  // The wheel puts the landed band's symbol here.
  engine::Ref<engine::SpriteRenderer> SelectedCategorySprite;
  std::optional<JobModel> Job;
  bool videoEarned = false;

  void Awake() override;
  void SetCategory(int64_t categoryId);
  void SetJob(std::optional<JobModel> job, bool showBg);
  void Play();
  void Skip();
  // Goes back so that the wheel can spin again.
  void GrantRespin();
  // Turns the salary boost on and shows the card's earned mark.
  void VideoEarnMoreEarned();
};

}  // namespace game
