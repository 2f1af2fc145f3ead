#pragma once
// The backpack's résumé page as the résumé's sort buttons see it: it takes
// an order and re-sorts the list it shows.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class ResumePopup;

class BackpackResume : public engine::Behaviour {
 public:
  // The list the page shows.
  engine::Ref<ResumePopup> List;

  // Re-sorts the list by the order, sliding it out and in.
  void SetSortOrder(ResumePopupOrder order);
};

}  // namespace game
