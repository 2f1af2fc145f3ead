#pragma once
// The lives row on the object "GameLives": one icon per life, the first
// `activeLives` shown active; every refresh that leaves no life sends
// "PauseGame" to the caller.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class GameLivesScript : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "GameLives";
  static constexpr const char* kPauseGame = "PauseGame";
  // AddLife does nothing from this many active lives on.
  static constexpr int32_t kAddLimit = 5;

  // The row on the active object named "GameLives", looked up on every
  // call; null when there is none.
  static GameLivesScript* Instance();

  engine::Ref<engine::GameObject> livesParent;
  // One life icon, carrying GameLivesLife.
  engine::Prefab lifeObject;
  int32_t lives = 0;
  int32_t activeLives = 0;
  bool horizontal = true;
  float positionIncrement = 0.65f;
  std::vector<engine::Ref<engine::GameObject>> lifeList;

  // Adds startLives icons, all active; a second call adds a further set.
  void SetLives(engine::GameObject* caller, int32_t startLives, bool horizontal = true);
  // Not bounded by the row's size.
  void SetActiveLives(int32_t amount);
  void RemoveLife(int32_t amount);
  void AddLife(int32_t amount);
  void RefreshLives();
  // Sends "PauseGame" to the caller.
  void PauseTimer();
  int32_t Lives() const { return lives; }

  engine::GameObject* caller() const { return caller_.get(); }

 private:
  engine::Ref<engine::GameObject> caller_;
};

}  // namespace game
