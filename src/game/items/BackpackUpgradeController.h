#pragma once
// The bag status button of screens where the bag may be too small: the
// bag's picture, its fill against its capacity, and a mark for a bigger
// bag on offer. A tap offers that bag through the buy-item popup.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class AsyncImageScript;

class BackpackUpgradeController : public engine::Behaviour {
 public:
  static constexpr engine::Color kFullColor{0.78f, 0, 0, 1};

  engine::Ref<engine::TextLabel> CurrentItemsText;
  engine::Ref<AsyncImageScript> BagImage;
  engine::Ref<engine::GameObject> UpgradeIcon;
  engine::Ref<engine::GameObject> BackpackFullIcon;
  engine::Ref<engine::GameObject> CheckMarkIcon;
  bool HasNextBag = false;
  int64_t NextBagId = 0;

  void SetCurrentBackpack(const std::string& backpackImageUrl, bool hasNextBag,
                          int64_t nextBackPackId, int32_t currentFill, int32_t backpackMaxCapacity);
  // Offers the next bag; nothing without one.
  void UpgradeBackpack();

  // Puts the button's face and tap target into the host object.
  static BackpackUpgradeController* Build(engine::GameObject* host);

 private:
  // The address last loaded, so that the same bag is not loaded again.
  std::string shownUrl_;
};

// The tap target of the bag button.
class BackpackUpgradeButton : public engine::Behaviour {
 public:
  engine::Ref<BackpackUpgradeController> ButtonController;

  void Awake() override;
  void Clicked();
};

}  // namespace game
