#pragma once
#include <array>

#include "engine/GameObject.h"
#include "game/jobs/JobModel.h"

namespace game {

// A job's diploma of level 1 to 3 and its stamp, as the wheel's rows and
// cards draw it.
struct JobDiplomaView {
  engine::Ref<engine::GameObject> Approved;
  engine::Ref<engine::GameObject> Failed;
  std::array<engine::Ref<engine::GameObject>, 3> Diplomas;
  std::array<engine::Ref<engine::GameObject>, 3> DiplomasSuccess;

  // Approved with a diploma, failed when played without one; the level's
  // diploma (its success variant with the diploma) for levels 1 to 3.
  void Show(const JobModel& job, bool withStamps = true) const;
};

}  // namespace game
