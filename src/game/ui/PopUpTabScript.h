#pragma once
// A sprite tab. Tabs under one parent form a group of which one at a time
// is open: a tap on a tab closes the group ("Inactivate") and opens the
// tapped tab with its content. An inactive tab shows greyed out and
// ignores taps.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace game {

class PopUpTabScript : public engine::Behaviour {
 public:
  static constexpr const char* kInactivate = "Inactivate";
  static constexpr const char* kVehicleIcon = "VehicleIcon";

  bool openedOnStart = false;
  // The tab can be opened.
  bool active = true;
  std::shared_ptr<engine::Sprite> openSprite;
  std::shared_ptr<engine::Sprite> activeSprite;
  std::shared_ptr<engine::Sprite> inactiveSprite;
  std::shared_ptr<engine::Sprite> inactiveIconSprite;
  engine::Ref<engine::GameObject> content;

  void SetTabActive(bool setActive);

  void Awake() override;
  void Start() override;
  void Clicked();
  void Inactivate();

 private:
  void SetUp();
  void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowContent(bool show);
};

}  // namespace game
