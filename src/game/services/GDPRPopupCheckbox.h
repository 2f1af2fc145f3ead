#pragma once
// A tick box of the consent popup with a pointing hint while unticked.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class GDPRPopupCheckbox : public engine::Behaviour {
 public:
  bool Checked = false;
  engine::Ref<engine::GameObject> SelectedSprite;
  engine::Ref<engine::GameObject> UnselectedSprite;
  engine::Ref<engine::GameObject> Finger;

  void Awake() override;
  void Select(bool selected);
  void Clicked();
  void ShowFinger();
};

}  // namespace game
