#pragma once
// Press and release on a walker's pinpoint: a press that began on this
// pinpoint and a release on it again make a click; anything else only ends
// the press. While the tutorial blocks everything, or the loading cover is
// up, only a tap on one of the tutorial's highlighted objects (which is then
// hidden) or on a speech bubble counts.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace game {

class WalkingPersonPinpointBase : public engine::Behaviour {
 public:
  static constexpr const char* kMouseIsDownParam = "mouseIsDown";
  static constexpr float kButtonVolume = 0.5f;
  // Popups grow from a little above the pinpoint.
  static constexpr float kPopupRise = 0.5f;

  // The current press began on this pinpoint.
  bool thisMouseDown = false;

  void Update() override;

 protected:
  virtual void Click() = 0;

 private:
  void SetPressedLook(bool down);
};

}  // namespace game
