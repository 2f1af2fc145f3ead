#pragma once
// Draw-order components for a whole tree of renderers.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

// Raises the draw order of its object's renderer (never lowers it) and
// spreads itself to the children, one level per frame.
class SetSortingOrder : public engine::Behaviour {
 public:
  int sortingOrder = 0;
  std::vector<engine::Ref<engine::GameObject>> IgnoreList;

  void Start() override { UpdateSortingOrder(); }
  void UpdateSortingOrder();
};

// Sets the draw order of a tree, one higher per level.
class SetSortingOrderIncreasing : public engine::Behaviour {
 public:
  int sortingOrder = 0;
  bool skipThoseAlreadySet = false;

  void Start() override;
};

}  // namespace game
