#pragma once
// Opens a link on a tap. With an alternative (an app's own link), that one
// goes first and the plain link follows 1 s later, unless the app went to
// the background in between because another app took the alternative.
// Whoever fills the fields from outside data checks the addresses first.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class OpenUrlOnClick : public engine::Behaviour {
 public:
  static constexpr float kFallbackSeconds = 1;

  std::string Url;
  std::string AlternativeMobileUrl;

  void Awake() override;
  void Clicked();
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine OpenUrlUnlessLeft();
  bool leftApp_ = false;
};

}  // namespace game
