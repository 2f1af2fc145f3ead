#pragma once
// A résumé sort button: a tap re-sorts the backpack's résumé page by its
// order.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "game/jobs/ResumeJob.h"

namespace game {

class BackpackResume;

class ResumeSortButton : public engine::Behaviour {
 public:
  ResumePopupOrder Order = ResumePopupOrder::Diploma;
  engine::Ref<BackpackResume> Page;

  void Awake() override;
  void Clicked();
};

}  // namespace game
