#pragma once
// The writer's navigation buttons: back, next, finish and update. One tap
// per activation; SkipSaving makes next only move on.
#include "engine/Behaviour.h"

namespace game {

class CommunityCreatingController;

class CommunityNextQuestionButton : public engine::Behaviour {
 public:
  static constexpr float kInactiveAlpha = 0.5f;

  engine::Ref<CommunityCreatingController> CreatingController;
  bool IsFinishButton = false;
  bool IsClicked = false;
  bool IsBackButton = false;
  bool IsUpdateButton = false;
  bool SkipSaving = false;

  void Awake() override;
  void OnEnable() override;
  void Clicked();
  void SetButtonActive();
  void SetButtonInactive();
};

}  // namespace game
