#pragma once
// The tyre game's levels: the list played in order, each level's start
// point for the tyre, and the track's scroll from right to left.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class TyreGameLevelMovement;

class TyreGameLevelController : public engine::Behaviour {
 public:
  static TyreGameLevelController* instance();

  engine::Ref<engine::GameObject> tyre;
  std::vector<engine::Ref<engine::GameObject>> levels;
  int currentLevel = 0;
  engine::Ref<engine::GameObject> currentLevelObject;

  // The current level afresh: the tyre shown, the track and the tyre back
  // at their starts.
  void InitiateGame();
  // Activates levels[currentLevel], or wins when none is left.
  void SetupLevel();
  void NextLevel();
  void Win();
  // Whether every level is done.
  bool Cleared() const { return currentLevel >= static_cast<int>(levels.size()); }
  // The current level's track, or null.
  TyreGameLevelMovement* Movement() const;

  void Awake() override;
  void OnDestroy() override;
};

class TyreGameLevel : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> startPos;

  void OnEnable() override;
};

class TyreGameLevelMovement : public engine::Behaviour {
 public:
  static constexpr float kResetSpeed = 5.5f;

  float speed = 5;
  engine::Vector3 startPos{0, 0, 0};
  bool frozen = false;

  // Back to the start, at the reset speed.
  void ResetPosition();
  void Freeze() { frozen = true; }
  void UnFreeze() { frozen = false; }

  void Awake() override;
  void Update() override;

 private:
  bool started_ = false;
};

}  // namespace game
