#pragma once
// An older-newspaper ad's diploma marks: the single job's diploma, or the
// three steps of a job chain with the current one enlarged.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class JobNewsJobDiplomas : public engine::Behaviour {
 public:
  static constexpr int kLevels = 3;
  static constexpr float kCurrentScale = 0.22f;
  static constexpr float kOtherAlpha = 0.4f;

  // One chain step's objects.
  struct Step {
    engine::Ref<engine::SpriteRenderer> Diploma;
    engine::Ref<engine::GameObject> DiplomaSuccess;
    engine::Ref<engine::GameObject> DiplomaFailed;
    engine::Ref<engine::GameObject> Success;
    engine::Ref<engine::GameObject> Failed;
  };

  engine::Ref<engine::GameObject> JobChainDiplomas;
  engine::Ref<engine::GameObject> JobDiplomas;
  std::array<Step, kLevels> Steps;
  engine::Ref<engine::SpriteRenderer> JobDiploma;
  engine::Ref<engine::GameObject> JobSuccess;
  engine::Ref<engine::GameObject> JobFailed;

  // The single job's diploma picture of a level: "Diploma N" passed or
  // "Diploma N failed"; none for a level outside 1 to 3.
  static std::string DiplomaSprite(int jobLevel, bool success);

  void Set(int jobLevel, bool jobPlayed, bool jobSuccess, bool isJobChain, bool job1Played,
           bool job2Played, bool job3Played, bool job1Success, bool job2Success, bool job3Success,
           bool jobApplied = false);

  static JobNewsJobDiplomas* Build(engine::GameObject* parent);
};

}  // namespace game
