#pragma once
// A booster button of the street question: hidden while its booster is
// locked for the game day, greyed without one owned, otherwise showing how
// many are owned; greyed too once used on the question.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"

namespace game {

class SingleQuestion2BoosterButton : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> ButtonImage;
  std::shared_ptr<engine::Sprite> BoosterSpriteDisabled;
  std::shared_ptr<engine::Sprite> BoosterSpriteEnabled;
  engine::Ref<engine::GameObject> BoosterAmountContainer;
  engine::Ref<engine::TextLabel> BoosterAmount;
  std::string BoosterType;

  void Refresh(bool used);
  // Whether the button takes taps now.
  bool Interactable() const;

  void Start() override;
};

}  // namespace game
