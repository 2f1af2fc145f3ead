#pragma once
// The three-value salary counter of the older result popup: salary, the
// wallet's share with its percent, and the total, counted up in turn with
// copies of the numbers flying into the next field.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"

namespace game {

class PostJobValues : public engine::Behaviour {
 public:
  engine::Ref<engine::TextLabel> SalaryValueObject;
  engine::Ref<engine::TextLabel> SalaryWalletValueObject;
  engine::Ref<engine::TextLabel> SalaryWalletPercentValueObject;
  engine::Ref<engine::TextLabel> TotalValueObject;
  int32_t SalaryValue = 0;
  int32_t SalaryWalletValue = 0;
  int32_t SalaryWalletPercent = 0;
  int32_t TotalValue = 0;

  void Awake() override;
  // Starts the count; its popup waits for the returned routine.
  engine::Coroutine CountUpValues();

 private:
  engine::Routine Count();
  // A copy of the text that flies to `to` and fades out on the way.
  void Fly(engine::TextLabel* from, engine::TextLabel* to);
};

}  // namespace game
