#pragma once
// A thrown fruit or obstacle, or a half of a cut fruit. A thrown one flies
// up with a random speed and spin from its first frame; the finger's slicer
// cuts it on touching it while the finger is down. Halves come already cut.
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"

namespace game {

class SliceController;

class SliceObject : public engine::Behaviour {
 public:
  // Below this a thrown object has fallen out of play for good.
  static constexpr float kGoneBelowY = -8;
  static constexpr float kFruitSpinTimes = 4;
  static constexpr float kObstacleSpinTimes = 3;

  // "apple", "banana", "orange" or "pear", in any case.
  std::string typeName;
  bool isObstacle = false;
  // Not read.
  bool isMouseDownOn = false;
  // Already cut; halves carry it from the start.
  bool isSliced = false;
  engine::Ref<SliceController> controller;

  // Cuts it, once, while the game takes cuts.
  void slice();
  void makeSlicesAndMoveToScale();
  // The half templates of its kind; empty for a kind the game doesn't know.
  std::pair<engine::Prefab, engine::Prefab> getSliceSprites() const;
  // One half where the fruit is, unturned and cut; null without a template.
  engine::GameObject* setUpSlice(const engine::Prefab& slice);

  void OnTriggerEnter2D(engine::Collider2D* other);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
