#pragma once
// A plain pool of copies of one template, made inactive under the pool on
// its first frame and grown by one whenever all are in use.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game {

class MilkshakePool : public engine::Behaviour {
 public:
  engine::Prefab poolObject;
  int pooledAmount = 20;
  std::vector<engine::Ref<engine::GameObject>> objects;

  void Start() override;
  // The key T takes one object from the pool.
  void Update() override;
  // The first copy not active in the hierarchy, else a new one; none
  // without a template.
  engine::GameObject* GetInactiveObject();

 private:
  engine::GameObject* AddCopy();
};

}  // namespace game
