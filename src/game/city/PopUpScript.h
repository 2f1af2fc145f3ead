#pragma once
// A button that opens a popup, or loads a scene, on a tap; further taps
// within 0.5 s of it are ignored.
#include <string>

#include "engine/Behaviour.h"

namespace game {

class PopupsManager;

class PopUpScript : public engine::Behaviour {
 public:
  static constexpr float kClickBlockSeconds = 0.5f;
  static constexpr const char* kBackpackPopup = "BackpackPopUpScene";

  bool opensPopup = true;
  bool animatePosition = true;
  bool fastPopup = false;
  std::string sceneToOpen;
  // A tap is being handled.
  bool clicked = false;

  void Awake() override;
  void Clicked();
  void TutorialClicked() { Clicked(); }

 private:
  void Open(PopupsManager& stack);
  engine::Routine ClickBlock();
};

}  // namespace game
