#pragma once
// The older after-game popup's try-again for a ticket.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

// Spends a ticket; once the backend accepts it, resets the game, closes
// its panel and fades the popup out.
class AfterMiniGameTryAgainTicketButton : public engine::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void Clicked();
  // A spend has been asked for and not yet answered, or was accepted and
  // the popup is on its way out.
  bool Spending() const { return spending_; }

 private:
  void Accepted();
  engine::Routine FadeOut(engine::GameObject* popup);

  bool spending_ = false;
};

}  // namespace game
