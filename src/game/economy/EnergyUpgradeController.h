#pragma once
// The energy-item button a job offer shows when energy is short: drinks an
// owned energy item ("consume_item.php"), or offers one that is drunk as
// soon as it is bought. After a drink the totals reload and the parent
// screen is told "RefreshPopup".
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class EnergyUpgradeController : public engine::Behaviour {
 public:
  static constexpr const char* kConsumeScript = "consume_item.php";
  static constexpr const char* kItemField = "i";
  static constexpr const char* kItemConsumedResult = "item_consumed";

  engine::Ref<engine::GameObject> ParentController;
  engine::Ref<engine::GameObject> PlusIcon;
  engine::Ref<engine::GameObject> AmountObject;
  engine::Ref<engine::TextLabel> AmountText;
  int64_t EnergyItemId = 0;

  // Takes the current energy item and shows the owned count or a plus.
  void SetCurrentEnergyItem();
  // The tap: drinks one owned item, else offers one for sale.
  void UpgradeEnergy();
  void Consume();

  // A drink is on its way; a second tap meanwhile would drink another item.
  bool consuming = false;
};

// The tap target of the energy-item button.
class EnergyUpgradeButton : public engine::Behaviour {
 public:
  engine::Ref<EnergyUpgradeController> ButtonController;

  void Awake() override;
  void Clicked();
};

}  // namespace game
