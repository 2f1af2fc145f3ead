#pragma once
// The backpack's tab bar, its tabs, and the two view buttons (items and
// résumé). A tap on a tab that is not active shows that tab, fresh from the
// backend, with the bag's page-turn sound.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/economy/Item.h"

namespace game {

class AsyncImageScript;
class BackpackController;
class BackpackMenuTab;

class BackpackMenu : public engine::Behaviour {
 public:
  engine::Ref<BackpackController> Controller;
  std::vector<engine::Ref<BackpackMenuTab>> MenuTabs;

  // Makes the tab the active one, every other inactive; loads nothing.
  void SetMenuButton(BackpackMenuTab* CurrentTab);
  void ResetButtons();
  // The active tab; null when none is.
  BackpackMenuTab* ActiveTab() const;
};

class BackpackMenuTab : public engine::Behaviour {
 public:
  static constexpr float kActiveScale = 1.1f;

  BackpackSortingTypes SortingType = BackpackSortingTypes::Souvenirs;
  engine::Ref<BackpackMenu> MenuController;
  engine::Ref<engine::SpriteRenderer> BgRenderer;
  std::shared_ptr<engine::Sprite> ActiveSprite;
  std::shared_ptr<engine::Sprite> InactiveSprite;
  engine::Ref<engine::GameObject> ExclamationMark;
  // Its scale as built.
  engine::Vector3 DefaultScale{1, 1, 1};
  bool IsActive = false;

  void Awake() override;
  void BeActive();
  void BeInactive();
  void EnableExclamationMark();
  void Clicked();
};

enum class BackpackButtonType { BackpackButton = 0, ResumeButton = 1 };

// A view button; the views switch through the controller, not on its tap.
class BackpackButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ExclamationMark;
  BackpackButtonType ButtonType = BackpackButtonType::BackpackButton;
  engine::Ref<AsyncImageScript> BagImage;

  void Awake() override;
  void Clicked() {}
  // Loads the bag's picture when it is not the one shown.
  void SetImage(const std::string& backpackImageUrl);

 private:
  std::string shownUrl_;
};

}  // namespace game
