#pragma once
// The job wheel popup: the wheel, today's jobs panel, the booster bar and
// the selected-job card.
#include <cstdint>

#include "engine/Behaviour.h"

namespace game {

class JobsController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "JobsPopup";

  // Magnets cost nothing.
  bool MagnetFree = false;
  // The first visit: the spin lands on a fixed angle.
  bool InOnboarding = false;

  // Redraws the six booster counters.
  void RefreshPopup();
  // Shows the card with today's job of the category.
  void SelectedCategory(int64_t categoryId);
  void EnableRespin();
  // Hides the card and shows the category view.
  void ShowCategories();
  // Asks whether to leave the wheel.
  void Skip();
  // Spins the swap arrows while a respin booster is spent.
  void SpinSwapArrows();
};

}  // namespace game
