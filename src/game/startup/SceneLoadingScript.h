#pragma once
// Changes of the main scene, behind a loading cover. For now: the state of
// the older full loading screen that tap dispatch reads.
#include "engine/Behaviour.h"

namespace game {

class SceneLoadingScript : public engine::Behaviour {
 public:
  // The older loading screen while one exists.
  static SceneLoadingScript* Instance();
  static bool& IsShown();
  static bool& IsHiding();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
