#pragma once
// The visual parts of an interface button; content wires them.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/TextLabel.h"
#include "engine/UIImage.h"

namespace game {

class ShineUIFx;

class ButtonTemplate : public engine::Behaviour {
 public:
  engine::Ref<engine::UIImage> FaceImg;
  engine::Ref<engine::UIImage> FaceMaskImg;
  engine::Ref<ShineUIFx> ShineFx;
  engine::Ref<engine::UIImage> Icon;
  engine::Ref<engine::GameObject> Exclamation;
  engine::Ref<engine::ParticleSystem> Particles;
  engine::Ref<engine::GameObject> DetailsContainer;
  engine::Ref<engine::UIImage> DetailsIcon;
  engine::Ref<engine::TextLabel> DetailsText;
  engine::Ref<engine::TextLabel> ButtonText;
  // The picture last asked for by a caller that loads it only once.
  std::string requestedIconUrl;

  // Shows or hides the exclamation badge.
  void EnableExclamation(bool enabled);
  // Downloads the icon's picture; the download runs on the app-wide helper
  // while the button is inactive, so that it still arrives. A failed
  // download leaves the icon plain white.
  void LoadIconImage(const std::string& url);
};

}  // namespace game
