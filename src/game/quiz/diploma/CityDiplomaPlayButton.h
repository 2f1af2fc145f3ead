#pragma once
// The play button of one city diploma level: playable (in colour, with its
// price), locked (grey, no taps) or completed (a tick in place of the
// price).
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class CityDiplomaPlayButton : public engine::Behaviour {
 public:
  static constexpr const char* kBlackAndWhiteLook = "BlackAndWhite";
  static constexpr const char* kDefaultLook = "Default";

  engine::Ref<engine::SpriteRenderer> ButtonSprite;
  engine::Ref<engine::TextLabel> TicketsPrice;
  engine::Ref<engine::GameObject> TicketsContainer;
  engine::Ref<engine::GameObject> TickContainer;
  std::shared_ptr<engine::Sprite> ActiveSprite;
  std::shared_ptr<engine::Sprite> InactiveSprite;
  engine::Ref<engine::SpriteRenderer> DiplomaSprite;
  // The two looks of the diploma picture on the button.
  std::string BlackAndWhite = kBlackAndWhiteLook;
  std::string DefaultSprite = kDefaultLook;
  // The look the diploma picture shows now.
  std::string DiplomaLook = kDefaultLook;

  void Completed();
  // Playable, unless the player has no energy left.
  void Activate();
  void Deactivate();
  void SetTickets(int tickets);

 private:
  void SetCollider(bool on);
  void SetDiplomaLook(const std::string& look);
};

}  // namespace game
