#pragma once
// Draw-order components for a whole tree of renderers.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

// Raises the draw order of its object's renderer (never lowers it) and
// spreads itself to the children, one level per frame, also to children
// added later (a quiz's question cards and flags).
class SetSortingOrder : public engine::Behaviour {
 public:
  int sortingOrder = 0;
  std::vector<engine::Ref<engine::GameObject>> IgnoreList;

  void Start() override { UpdateSortingOrder(); }
  void Update() override {
    if (transform()->children().size() != spreadTo_) UpdateSortingOrder();
  }
  void UpdateSortingOrder();

 private:
  size_t spreadTo_ = 0;
};

// Sets the draw order of a tree, one higher per level.
class SetSortingOrderIncreasing : public engine::Behaviour {
 public:
  int sortingOrder = 0;
  bool skipThoseAlreadySet = false;

  void Start() override;
};

}  // namespace game
