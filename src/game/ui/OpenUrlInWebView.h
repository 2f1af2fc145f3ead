#pragma once
// Opens its address with the phone's link handler on a tap. The address is
// part of the template.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class OpenUrlInWebView : public engine::Behaviour {
 public:
  std::string Url;

  void Awake() override;
  void Clicked();
};

}  // namespace game
