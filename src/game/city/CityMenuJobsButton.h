#pragma once
// The city menu's jobs button: it opens the job wheel, or the newspaper as
// soon as the remote setting "job_search_type" says "newspaper", and wears
// the look of what it opens. It never switches back within a scene.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class CityMenuJobsButton : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "JobsButton";
  static constexpr const char* kWheelLook = "WheelButton";
  static constexpr const char* kNewspaperLook = "NewspaperButton";
  static constexpr const char* kNewspaperValue = "newspaper";
  static constexpr float kCheckSeconds = 1;

  engine::Ref<engine::GameObject> WheelButton;
  engine::Ref<engine::GameObject> NewspaperButton;

  // Whether the remote settings pick the newspaper now.
  static bool NewspaperActive();

  void Start() override;

 private:
  engine::Routine Check();
};

}  // namespace game
